// Today's date for stamping table headers.
#pragma once

namespace storage {

struct Date {
  int year, month, day;
};

// The machine's date; tests may fix it with SetTodayForTests.
Date Today();
// Fixes the date Today returns; nullptr returns to the machine's date.
void SetTodayForTests(const Date* date);

}  // namespace storage
