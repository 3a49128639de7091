// Reading the results screens back: the tallies a test works out on its own from the games and
// the picks (never the program's scoring), and the texts found on a screenshot by pixel probes.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/support/png_reader.h"

namespace season_test {

// One pick with its game, in plain numbers.
struct ScoredPick {
  int home = 0, visitor = 0, favourite = 0;
  double spread = 0, total = 0;
  int home_score = 0, visitor_score = 0;
  int ats_team = 0;  // 0: no pick against the spread
  int ats_star = -1;  // 0 plain, 1-4 stars; anything else is not counted
  int over = -1;      // 1 over, 0 under, -1 no pick on the total
  int total_star = -1;
};

// Categories 0-4 against the spread by rating, 5-9 on the total; wins, losses, pushes. A game
// without a score yet (0 to 0) counts nowhere, nor does a rating outside 0-4, a total of 0, or a
// favourite that is neither team against the spread.
using Counts = std::array<std::array<int, 3>, 10>;
Counts CountResults(const std::vector<ScoredPick>& picks);
Counts Sum(const Counts& a, const Counts& b);

// The texts of the results grid: a row's tallies "01 00 02" and the totals line's "12-7-1".
std::string RowText(const Counts& counts, size_t category);
std::string TotalText(const Counts& counts, size_t category);

// Texts looked for on a screenshot, drawn alone in the results grid's font on a headless screen.
class ShotReader {
 public:
  // The palette's snapshot goes into `dir`.
  explicit ShotReader(const std::filesystem::path& dir);
  // True when the screenshot's pixels of `colour` in the text's box, at viewport (x, y), are
  // exactly those the text draws.
  bool Shows(const gvn_test::RgbImage& shot, int x, int y, const std::string& text, int colour);

 private:
  platform::HeadlessScope scope_;
  std::array<gvn_test::RgbImage::Pixel, 16> rgb_{};
};

}  // namespace season_test
