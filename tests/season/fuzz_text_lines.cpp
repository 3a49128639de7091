// libFuzzer target for the readers of football.dat and the user list: any bytes in the file give
// lines of at most 255 characters and a full team list, never a crash.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "season/codes.h"
#include "season/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/gvn_fuzz_text_" + std::to_string(getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::vector<std::string> lines;
  season::ReadTextLines(path, lines);
  for (const std::string& line : lines) {
    if (line.size() > 255) __builtin_trap();
  }
  const season::TeamList teams = season::ReadTeamList(path);
  for (int code = 1; code <= season::kTeamCount; ++code) (void)season::ShortName(teams[code]);
  (void)season::ReadStatisticLabels(path);
  return 0;
}
