#include "storage/clock.h"

#include <ctime>
#include <optional>

namespace storage {
namespace {
std::optional<Date> fixed;
}

Date Today() {
  if (fixed) return *fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetTodayForTests(const Date* date) {
  if (date) {
    fixed = *date;
  } else {
    fixed.reset();
  }
}

}  // namespace storage
