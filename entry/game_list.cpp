#include "entry/game_list.h"

#include <cctype>

#include "platform/gfx.h"
#include "season/game_line.h"
#include "season/records.h"
#include "storage/dbf_table.h"  // Trim
#include "ui/toolkit.h"

namespace entry {
namespace {

using screens::GameLines;
using screens::kHomeScoreAt;
using screens::kSpreadAt;
using screens::kTotalAt;
using screens::kVisitorScoreAt;

bool AllDigits(const std::string& text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The list of the week's games until EXIT, each chosen game handed to the editor.
void EditWeek(const std::string& week_code, screens::GameListKind kind, void (*edit)(GameLines&, int)) {
  std::optional<screens::GameList> list = screens::OpenGameList(week_code, kind);
  if (!list) return;
  while (const std::optional<int> row = screens::ChooseGame(*list)) edit(list->lines, *row);
}

}  // namespace

void EnterSpreads(const std::string& week_code) { EditWeek(week_code, screens::GameListKind::kSpreads, EditSpread); }
void EnterScores(const std::string& week_code) { EditWeek(week_code, screens::GameListKind::kScores, EditScores); }

std::optional<std::string> StoredSpread(const std::string& typed) {
  const std::string text = Trim(typed);
  const size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole.empty() && fraction.empty() && text.find_first_of("0123456789") == std::string::npos)
    return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction) || whole.size() > 2 || fraction.size() > 1)
    return std::nullopt;
  return season::SpreadStoredForm((whole.empty() ? "0" : whole) + "." +
                                  (fraction.empty() ? "0" : fraction));
}

std::optional<std::string> StoredScore(const std::string& typed) {
  const std::string text = Trim(typed);
  if (text.empty() || text.size() > 2 || !AllDigits(text)) return std::nullopt;
  return season::TwoDigitCode(std::stoi(text));
}

void EditSpread(GameLines& lines, int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  std::string& line = lines[row - 1];
  gfx::clearviewport();
  const std::string home = season::GameLineHome(line);
  const std::string visitor = season::GameLineVisitor(line);

  static constexpr ui::TextAt kQuestion[] = {
      {.x = 206, .y = 110, .text = "Use mouse to select favorite"}};
  ui::DrawChoiceBox(kFavouriteBox, kQuestion, {home, visitor});
  const bool home_favoured = ui::WaitForChoice(kFavouriteBox) == ui::Choice::kFirst;
  gfx::clearviewport();

  static const std::string kRefusal =
      "A spread or total is a number from0 to 99.9 with at most one decimaldigit.  Press ENTER to "
      "continue.";
  // Enter keeps a spread or total exactly as it is stored.
  const std::string current_spread = season::GameLineSlice(line, kSpreadAt, 4);
  const std::string current_total = season::GameLineSlice(line, kTotalAt, 4);
  const std::string spread = ui::AskUntilValid(
      "ENTER SPREAD", "Please enter the new SPREAD or press     ENTER to keep current",
      current_spread, current_spread, StoredSpread, kRefusal);
  const std::string total = ui::AskUntilValid(
      "ENTER OV / UN", "Please enter the new OV / Un or press    ENTER to keep current",
      current_total, current_total, StoredSpread, kRefusal);

  // A game whose record has gone is neither stored nor shown as changed.
  std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(line));
  if (!game) return;
  game->favorite = home_favoured ? game->home : game->visitor;
  game->spread = spread;
  game->over_under = total;
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + screens::SpreadLineTail(*game);
}

void EditScores(GameLines& lines, int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  std::string& line = lines[row - 1];
  gfx::clearviewport();
  const std::string home = season::GameLineHome(line);
  const std::string visitor = season::GameLineVisitor(line);
  static const std::string kPrompt = "Please enter the new SCORE or press      ENTER to keep current";
  // Laid out in the message box's lines of 34 characters.
  static const std::string kRefusal =
      "A score is a number of one or two digits, from 0 to 99.  Press      ENTER to continue.";
  // Enter keeps the score, brought to two digits like a typed one (" 7" is stored as "07"); a
  // current value that is no score at all is written back as it is.
  auto kept = [](const std::string& current) { return StoredScore(current).value_or(current); };
  const std::string current_home = season::GameLineSlice(line, kHomeScoreAt, 2);
  const std::string current_visitor = season::GameLineSlice(line, kVisitorScoreAt, 2);
  const std::string home_score = ui::AskUntilValid("Score for: " + home, kPrompt, current_home,
                                                   kept(current_home), StoredScore, kRefusal);
  const std::string visitor_score =
      ui::AskUntilValid("Score for: " + visitor, kPrompt, current_visitor, kept(current_visitor),
                        StoredScore, kRefusal);

  // A game whose record has gone is neither stored nor shown as changed.
  std::optional<season::Game> game = season::ReadGame(season::GameLineRecord(line));
  if (!game) return;
  game->home_score = home_score;
  game->visitor_score = visitor_score;
  if (season::RewriteGame(*game)) line = line.substr(0, season::kGameLineFixed) + screens::ScoreLineTail(*game);
}

}  // namespace entry
