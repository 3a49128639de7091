// The pool's web page: one self-contained HTML document (its style and its chart inline, no
// script, nothing fetched from anywhere, readable on a phone) made from a PoolReport.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gvn-report/pool_report.h"

namespace gvn_report {

// A text made safe to stand in an element or a quoted attribute: &, <, >, " and ' as entities,
// control characters and bytes that are not UTF-8 as U+FFFD, so that a name of the user list
// is always shown as the text it is.
std::string HtmlText(std::string_view text);

// The chart of each one's running record (wins less losses) after each week: one line an
// entrant, in the order given, each with its colour; an SVG element of its own.
struct ChartLine {
  std::string name;
  std::vector<int32_t> running;  // after week 1, 2, ...
};
std::string RunningRecordChart(const std::vector<ChartLine>& lines);
// The colour of the nth line (and of its key in the legend).
std::string LineColour(size_t n);

// What the operator asks of the page: the pool's name for its heading ("Pool report" without
// one), and whether the members' picks of games still to be played are shown.
struct PageOptions {
  std::string title;
  bool show_picks = false;
  // When set, a member's pick of a game is shown once this answers true for the game (a live
  // page shows picks of games locked to further picks) instead of once the game has its score.
  std::function<bool(const season::Game&)> game_shown;
};
std::string ReportPage(const PoolReport& report, const PageOptions& options = {});

}  // namespace gvn_report
