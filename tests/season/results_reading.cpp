/*
 * Tallies picks straight from plain game numbers and checks a screenshot for texts such as those
 * tallies give. CountResults yields counts that Sum can merge and that RowText and TotalText turn
 * into strings. ShotReader first learns how each palette colour looks in a snapshot, then redraws
 * a text on its own screen and compares it with the shot pixel by pixel.
 */
#include "tests/season/results_reading.h"

#include <gtest/gtest.h>

#include "platform/gfx.h"
#include "tests/support/screen_test.h"
#include "ui/screen_kit.h"

namespace season_test {
namespace {

// Pads but does not cut: 7 gives "07", 100 stays "100".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

Counts CountResults(const std::vector<ScoredPick>& picks) {
  Counts counts{};
  auto add = [&](int category, double margin) { ++counts[category][margin > 0 ? 0 : margin < 0 ? 1 : 2]; };
  for (const ScoredPick& p : picks) {
    if (p.home_score == 0 && p.visitor_score == 0) continue;  // not played yet
    const double home_margin = p.home_score - p.visitor_score;
    const bool favourite_known = p.favourite == p.home || p.favourite == p.visitor;
    if (favourite_known && p.ats_star >= 0 && p.ats_star <= 4 &&
        (p.ats_team == p.home || p.ats_team == p.visitor)) {
      // Home favoured by 3.5 and winning 24-17 gives 7 - 3.5 = 3.5, a win for a pick on home and,
      // negated, a loss for one on the visitor. Exactly 0 is a push either way.
      const double favourite_margin = (p.favourite == p.home ? home_margin : -home_margin) - p.spread;
      add(p.ats_star, p.ats_team == p.favourite ? favourite_margin : -favourite_margin);
    }
    if (p.total != 0 && p.over >= 0 && p.total_star >= 0 && p.total_star <= 4) {
      const double over_margin = p.home_score + p.visitor_score - p.total;
      // At 24-17 against 41.5 the over margin is -0.5, so a three-star under wins in category 8.
      add(5 + p.total_star, p.over == 1 ? over_margin : -over_margin);
    }
  }
  return counts;
}

Counts Sum(const Counts& a, const Counts& b) {
  Counts sum = a;
  for (size_t c = 0; c < sum.size(); ++c)
    for (size_t k = 0; k < 3; ++k) sum[c][k] += b[c][k];
  return sum;
}

std::string RowText(const Counts& c, size_t category) {
  return TwoDigits(c[category][0]) + " " + TwoDigits(c[category][1]) + " " + TwoDigits(c[category][2]);
}

std::string TotalText(const Counts& c, size_t category) {
  return std::to_string(c[category][0]) + "-" + std::to_string(c[category][1]) + "-" +
         std::to_string(c[category][2]);
}

ShotReader::ShotReader(const std::filesystem::path& dir) {
  gvn_test::SetUpProgramScreen();
  // The presented colour of each palette entry, from a snapshot of a bar of each.
  for (int colour = 0; colour < 16; ++colour) {
    gfx::setfillstyle(gfx::SOLID_FILL, colour);
    gfx::bar(10 * colour, 0, 10 * colour + 9, 9);
  }
  const std::filesystem::path palette = dir / "palette.png";
  scope_.machine().SaveSnapshot(palette.string());
  gvn_test::RgbImage image;
  EXPECT_TRUE(gvn_test::ReadPng(palette.string(), image));
  // Samples well inside the bar, clear of its neighbours' colours.
  for (int colour = 0; colour < 16; ++colour) rgb_[colour] = image.at(10 * colour + 5, 17 + 5);
}

bool ShotReader::Shows(const gvn_test::RgbImage& shot, int x, int y, const std::string& text, int colour) {
  // Pixels left from an earlier text or the palette bars would otherwise count as part of this
  // one.
  gfx::clearviewport();
  ui::SetTextStyle(ui::TextStyle::Menu);
  ui::WriteText(colour, x, y, text);
  const int right = x + gfx::textwidth(text) + 1, bottom = y + gfx::textheight(text);
  const auto want = rgb_[colour];
  for (int py = y - 1; py <= bottom; ++py) {
    for (int px = x - 1; px <= right; ++px) {
      const auto got = shot.at(px, py + ui::kViewportTop);
      const bool shot_has = got.r == want.r && got.g == want.g && got.b == want.b;
      // Fails both on a missing text pixel and on an extra one of this colour; differences among
      // other colours are ignored.
      if (shot_has != (gfx::getpixel(px, py) == colour)) return false;
    }
  }
  return true;
}

}  // namespace season_test
