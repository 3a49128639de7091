// Writes the shipped schedule.dbf with the project's own table engine: the season's schedule
// table with its fields and no games.
//   gvn_make_schedule OUTPUT_DBF
#include <cstdio>

#include "season/tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DBF\n", argv[0]);
    return 2;
  }
  if (!season::CreateSeasonTable(argv[1], season::kScheduleFields)) {
    std::fprintf(stderr, "%s: the table could not be made\n", argv[1]);
    return 1;
  }
  return 0;
}
