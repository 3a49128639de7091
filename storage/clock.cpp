/*
 * Answers with an override date while one is set, and otherwise asks the machine anew on each
 * call.
 */
#include "storage/clock.h"

#include <optional>

#include "platform/machine.h"

namespace storage {
namespace {
std::optional<Date> fixed;
}

Date Today() {
  if (fixed) return *fixed;
  const platform::Today today = platform::CurrentMachine().Date();
  return {today.year, today.month, today.day};
}

void SetTodayForTests(const Date* date) {
  if (date) {
    // Stores a copy, so the caller's Date need not outlive this call.
    fixed = *date;
  } else {
    fixed.reset();
  }
}

}  // namespace storage
