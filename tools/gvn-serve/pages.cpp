/*
 * Builds the member's page and the message page as strings of HTML, from a view that the caller
 * has filled in. MemberPage writes the heading and notices, then one form with a fieldset for each
 * pick against the spread, then a separate form for each other pool format that is on. Helpers
 * such as Option, Select and PickRow return finished markup, which callers join without escaping
 * it again, while ShortNameOf and GameName return plain text that still has to go through
 * HtmlText. Locks come ready in the view; here they only disable controls and buttons, and nothing
 * is read or stored.
 */
#include "tools/gvn-serve/pages.h"

#include <algorithm>

#include "storage/text.h"

#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"
#include "tools/gvn-serve/pick_rules.h"

namespace gvn_serve {
namespace {

using gvn_report::HtmlText;

// Head puts this into the page unescaped, so nothing from the season files may be added to it. The
// class names are repeated in the markup written by GameForm, PickRow, WinnerRows and Notice, and
// a rename has to be made in both places.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:0 auto;padding:8px;max-width:640px;color:#222}"
    "h1{font-size:1.3em;margin:.2em 0}h2{font-size:1.05em;margin:0 0 .3em}"
    "fieldset{border:1px solid #bbb;border-radius:6px;margin:0 0 10px;padding:8px}"
    "fieldset.locked{background:#f0f0f0;color:#666}"
    ".fav{color:#c00;font-weight:bold}.line{font-size:.9em;margin:0 0 6px}"
    "label{display:block;margin:4px 0}select{font-size:1em;max-width:100%}"
    ".choice{display:flex;flex-wrap:wrap;gap:6px}"
    ".saved{background:#dfd;padding:6px;border-radius:4px}"
    ".refused{background:#fdd;padding:6px;border-radius:4px}"
    "button{font-size:1.1em;padding:8px 20px}"
    "section{margin:18px 0 0}"
    // A game of a format's form on one row: its name takes the room left (wrapping when long),
    // the controls keep together at the right, in columns of one width down the form.
    ".pick{display:grid;grid-template-columns:minmax(0,1fr) auto;align-items:center;gap:4px 8px;margin:6px 0}"
    ".pick .controls{display:flex;gap:6px}.pick .winner{width:7.5em}.pick .number{width:3.6em}"
    ".pick.locked{color:#666}input{font-size:1em;width:5em}";

// Leaves the body element open; the caller adds the content and the closing tags.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + HtmlText(title) + "</title><style>" + kStyle + "</style></head><body>\n";
}

// The result is markup with the name already escaped, so it must not go through HtmlText again.
std::string TeamSpan(const season::TeamList& teams, const season::Pick& pick, const std::string& team) {
  const std::string name = HtmlText(ShortNameOf(teams, team));
  return team == pick.favorite ? "<span class=\"fav\">" + name + "</span>" : name;
}

// The option whose value equals the current one is selected. When none matches, a browser shows
// the first of the list, which is why the lists here begin with their "no pick" or "not rated"
// entry.
std::string Option(const std::string& value, const std::string& shown, const std::string& current) {
  return "<option value=\"" + HtmlText(value) + "\"" + (value == current ? " selected" : "") + ">" +
         HtmlText(shown) + "</option>";
}

// The shown texts are paired with kStarChoices by position, and the loop runs to the length of
// kStarChoices. A choice added there needs its text here at the same place.
std::string StarOptions(const std::string& current) {
  static const char* const kShown[] = {"not rated", "Just a Pick", "1 Star", "2 Star", "3 Star", "4 Star"};
  std::string html;
  for (size_t i = 0; i < std::size(kStarChoices); ++i) html += Option(kStarChoices[i], kShown[i], current);
  return html;
}

// The label is escaped here, but the options are ready markup and the name goes in as it is. A
// browser does not post a disabled select, so a locked game's choices are missing from the form
// data.
std::string Select(const std::string& label, const std::string& name, const std::string& options, bool locked) {
  return "<label>" + HtmlText(label) + " <select name=\"" + name + "\"" + (locked ? " disabled" : "") + ">" +
         options + "</select></label>";
}

// The field names carry the pick's record number, not its position in the view, so they do not
// depend on the order of the picks on the page.
std::string GameForm(const MemberView& view, size_t index) {
  const season::Pick& pick = view.picks[index];
  const bool locked = view.locked[index];
  const int32_t n = pick.record;
  std::string html = "<fieldset id=\"game" + std::to_string(n) + "\"" + (locked ? " class=\"locked\"" : "") + ">";
  html += "<legend>" + TeamSpan(view.teams, pick, pick.home) + " (home) v " +
          TeamSpan(view.teams, pick, pick.visitor) + (locked ? " &mdash; locked" : "") + "</legend>";
  html += "<p class=\"line\">Spread " + HtmlText(pick.spread) + ", O/U " + HtmlText(pick.over_under) + "</p>";
  // Posts the two team codes, home first, beside the record number, so the post tells which game
  // that record was when the page was made. A locked game posts nothing, since its selects are
  // disabled too.
  if (!locked) html += "<input type=\"hidden\" name=\"" + FieldName("game", n) + "\" value=\"" +
                       HtmlText(pick.home + pick.visitor) + "\">";
  std::string teams = Option(season::kNoPick, "no pick", pick.ats_pick) +
                      Option(pick.home, ShortNameOf(view.teams, pick.home), pick.ats_pick) +
                      Option(pick.visitor, ShortNameOf(view.teams, pick.visitor), pick.ats_pick);
  std::string totals = Option(season::kNoPick, "no pick", pick.total_pick) +
                       Option(season::kPickOver, "OVERS", pick.total_pick) +
                       Option(season::kPickUnder, "UNDERS", pick.total_pick);
  html += "<div class=\"choice\">" + Select("Against the spread", FieldName("ats", n), teams, locked) +
          Select("Star rating", FieldName("atsstar", n), StarOptions(pick.ats_star), locked) + "</div>";
  html += "<div class=\"choice\">" + Select("Overs and unders", FieldName("ou", n), totals, locked) +
          Select("Star rating", FieldName("oustar", n), StarOptions(pick.total_star), locked) + "</div>";
  return html + "</fieldset>\n";
}

// ---------------------------------------------------------------------------------------------
// The pool formats' forms, one a format, each posting "format" with its fields.

std::string GameName(const season::TeamList& teams, const season::Game& game) {
  return ShortNameOf(teams, game.visitor) + " at " + ShortNameOf(teams, game.home);
}

std::string Disabled(bool locked) { return locked ? " disabled" : ""; }

// An empty team means that nothing is stored yet, and is turned into the "no pick" value so that
// this option is the selected one.
std::string WinnerOptions(const season::TeamList& teams, const season::Game& game, const std::string& team) {
  const std::string current = team.empty() ? season::kNoPick : team;
  return Option(season::kNoPick, "no pick", current) + Option(game.visitor, ShortNameOf(teams, game.visitor), current) +
         Option(game.home, ShortNameOf(teams, game.home), current);
}

// The controls are put in as ready markup; only the game's name is escaped here.
std::string PickRow(const season::TeamList& teams, const FormatGame& game, const std::string& controls) {
  return std::string("<div class=\"pick") + (game.locked ? " locked" : "") + "\"><span class=\"game\">" +
         HtmlText(GameName(teams, game.game)) + (game.locked ? " &mdash; locked" : "") + "</span><span class=\"controls\">" +
         controls + "</span></div>\n";
}

// One row a game, for both formats that pick winners. Confidence differs in the stored team it
// shows, in the prefix of its field names and in the added select for the number.
std::string WinnerRows(const MemberView& view, bool confidence) {
  const FormatView& formats = view.formats;
  std::string html;
  for (const FormatGame& game : formats.games) {
    // The fields are named by home and visitor codes together, unlike the record numbers of the
    // picks against the spread, so a game keeps its field names when the list's order changes.
    const std::string key = game.game.home + game.game.visitor;
    const std::string team = confidence ? game.confidence : game.straight;
    std::string controls = "<select class=\"winner\" name=\"" + std::string(confidence ? "confidence." : "straight.") + HtmlText(key) +
                           "\" aria-label=\"Winner\"" + Disabled(game.locked) + ">" +
                           WinnerOptions(view.teams, game.game, team) + "</select>";
    if (confidence) {
      // Points of 0 stand for no number chosen, shown as "-".
      std::string numbers = Option("0", "-", std::to_string(game.points));
      // A locked game's stored number stays shown when the week has since lost a game.
      const size_t highest = std::max(formats.games.size(), static_cast<size_t>(std::max(game.points, 0)));
      // With 13 games and a stored 15 the list runs to 15, so the 15 can still be selected. The
      // inner max turns a negative number into 0 before the cast, which would otherwise make it a
      // huge count.
      for (size_t n = 1; n <= highest; ++n)
        numbers += Option(std::to_string(n), std::to_string(n), std::to_string(game.points));
      controls += "<select class=\"number\" name=\"points." + HtmlText(key) + "\" aria-label=\"Confidence\"" + Disabled(game.locked) +
                  ">" + numbers + "</select>";
    }
    html += PickRow(view.teams, game, controls);
  }
  return html;
}

// Returns the part's markup and sets `open`, which decides whether the form's Save button works.
// The teams already used are listed first in every case, even when the part is closed or locked.
std::string SurvivorPart(const MemberView& view, bool& open) {
  const FormatView& formats = view.formats;
  std::string html;
  if (!formats.survivor_used.empty()) {
    std::string used;
    for (const auto& [week, team] : formats.survivor_used)
      used += (used.empty() ? "" : ", ") + ShortNameOf(view.teams, team) + " (week " + week + ")";
    html += "<p class=\"line\" id=\"survivor-used\">Used: " + HtmlText(used) + ".</p>\n";
  }
  // A closed part shows its reason in place of the select, so the form has no survivor field to
  // post.
  if (!formats.survivor_closed.empty()) {
    open = false;
    return html + "<p id=\"survivor-closed\">" + HtmlText(formats.survivor_closed) + "</p>\n";
  }
  std::string options;
  const std::string current = formats.survivor.empty() ? season::kNoPick : formats.survivor;
  // A locked pick is the only option offered, in a disabled select.
  if (formats.survivor_locked) {
    open = false;
    options = Option(formats.survivor, ShortNameOf(view.teams, formats.survivor), current);
  } else {
    // The form stays open with no team left to choose when a pick is stored, because the member
    // can still go back to "no pick".
    open = !formats.survivor_teams.empty() || !formats.survivor.empty();
    options = Option(season::kNoPick, "no pick", current);
    for (const std::string& team : formats.survivor_teams) options += Option(team, ShortNameOf(view.teams, team), current);
  }
  return html + "<label>This week's team to win" + (formats.survivor_locked ? " &mdash; locked" : "") +
         " <select name=\"survivor\"" + Disabled(formats.survivor_locked) + ">" + options + "</select></label>\n";
}

// The game is an index into formats.games, so it must be within that list whenever it is set.
// Without one there is no input, and the Save button is disabled.
std::string TiebreakPart(const MemberView& view, bool& open) {
  const FormatView& formats = view.formats;
  if (!formats.tiebreak_game) {
    open = false;
    return "<p>The week has no games.</p>\n";
  }
  open = !formats.tiebreak_locked;
  const season::Game& game = formats.games[*formats.tiebreak_game].game;
  // No guess leaves the field blank, while a stored guess of 0 is shown as "0".
  const std::string value = formats.tiebreak ? std::to_string(*formats.tiebreak) : "";
  return "<label>Combined points of " + HtmlText(GameName(view.teams, game)) + ", the week's last game" +
         (formats.tiebreak_locked ? " &mdash; locked" : "") +
         " <input type=\"number\" name=\"tiebreak\" min=\"0\" max=\"" + std::to_string(season::kMaxTiebreakPoints) +
         "\" step=\"1\" inputmode=\"numeric\" value=\"" + value + "\"" + Disabled(formats.tiebreak_locked) + "></label>\n";
}

std::string Notice(const std::string& notice, bool refused) {
  return std::string("<p class=\"") + (refused ? "refused" : "saved") + "\" id=\"notice\">" + HtmlText(notice) + "</p>\n";
}

std::string FormatForm(const MemberView& view, season::Format format) {
  const FormatView& formats = view.formats;
  const std::string name(season::FormatName(format));
  std::string title, intro, body;
  // This answer holds for Straight and Confidence: one unlocked game is enough to save, and a week
  // without games leaves the button disabled. Survivor and Tiebreak replace it with their own.
  bool open = std::any_of(formats.games.begin(), formats.games.end(), [](const FormatGame& game) { return !game.locked; });
  switch (format) {
    case season::Format::Straight:
      title = "Straight";
      intro = "The winner of each game, no spread; a tie is a push.";
      body = WinnerRows(view, false);
      break;
    case season::Format::Confidence:
      title = "Confidence";
      intro = "The winner of each game, and a different number from 1 to " + std::to_string(formats.games.size()) +
              " for each: you score the numbers of the games you pick right.";
      body = WinnerRows(view, true);
      break;
    case season::Format::Survivor:
      title = "Survivor";
      intro = "One team a week to win, each team once a season; a loss, a tie or a week without a pick ends your run.";
      body = SurvivorPart(view, open);
      break;
    case season::Format::Tiebreak:
      title = "Tiebreak";
      intro = "The closest guess wins, then a guess under before one over.";
      body = TiebreakPart(view, open);
      break;
    // The picks against the spread have their own form, made by MemberPage from GameForm.
    case season::Format::Ats: return {};
  }
  std::string html = "<section id=\"" + name + "\"><h2>" + title + "</h2>\n";
  // The answer to a post is shown in the section of the format that was posted, not in the others.
  if (formats.posted == format && !formats.notice.empty()) html += Notice(formats.notice, formats.refused);
  // The fragment after the token names this section, so the browser shows the answer page at the
  // form just saved instead of at its top. The hidden field tells the server which format the
  // other fields belong to.
  html += "<p class=\"line\">" + HtmlText(intro) + "</p>\n<form method=\"post\" action=\"/m/" + HtmlText(view.token) +
          "#" + name + "\">\n<input type=\"hidden\" name=\"format\" value=\"" + name + "\">\n" + body;
  html += "<button type=\"submit\" id=\"save-" + name + "\"" + Disabled(!open) + ">Save " + HtmlText(title) +
          "</button>\n</form></section>\n";
  return html;
}

std::string FormatForms(const MemberView& view) {
  const FormatView& formats = view.formats;
  // An error replaces all of the format forms with its text; the form against the spread is not
  // touched by it.
  if (!formats.error.empty())
    return "<section id=\"formats\"><h2>Pool formats</h2><p class=\"refused\">The pool formats cannot be shown: " +
           HtmlText(formats.error) + ".</p></section>\n";
  if (formats.formats == season::FormatSet()) return {};
  std::string html = "<p class=\"line\" id=\"formats\">Below are the pool formats; each has its own Save button, "
                     "which saves only that part.</p>\n";
  // The sections come in the order of kFormats, with Ats left out because its form is already on
  // the page.
  for (season::Format format : season::kFormats)
    if (format != season::Format::Ats && formats.formats.Has(format)) html += FormatForm(view, format);
  return html;
}

}  // namespace

// The code is used as an index into the list, and entry 0 is never taken for a team. With a list
// of 33 entries, codes 1 to 32 are looked up and "33" comes back as "33". The result is not
// escaped.
std::string ShortNameOf(const season::TeamList& teams, const std::string& code_text) {
  const int code = season::WholeValue(code_text);
  if (code < 1 || static_cast<size_t>(code) >= teams.size() || teams[static_cast<size_t>(code)].empty())
    return code_text;
  return storage::Trim(season::ShortName(teams[static_cast<size_t>(code)]));
}

// The view's `locked` must be as long as its `picks`, since GameForm reads both at the same index.
std::string MemberPage(const MemberView& view) {
  std::string html = Head("Picks of " + view.name + ", week " + view.week_code);
  html += "<h1>" + HtmlText(view.name) + "</h1>\n<p>Your picks for WEEK#: " + HtmlText(view.week_code);
  if (!view.deadline_text.empty()) html += " (until " + HtmlText(view.deadline_text) + ")";
  html += ". Favorites are in red.</p>\n";
  if (!view.notice.empty()) html += Notice(view.notice, view.refused);
  // A format's post that names no format of the page is answered at the top.
  const FormatView& formats = view.formats;
  // This is false whenever FormatForm would show the notice in its own section, so the same notice
  // does not appear twice.
  if (!formats.notice.empty() && !(formats.posted && formats.formats.Has(*formats.posted) && *formats.posted != season::Format::Ats))
    html += Notice(formats.notice, formats.refused);
  // Without picks the page ends here, and the format forms are left out as well.
  if (view.picks.empty()) return html + "<p>There are no games for this week.</p></body></html>\n";
  html += "<form method=\"post\" action=\"/m/" + HtmlText(view.token) + "\">\n";
  for (size_t i = 0; i < view.picks.size(); ++i) html += GameForm(view, i);
  // One open game is enough for the button to work.
  const bool any_open = std::find(view.locked.begin(), view.locked.end(), false) != view.locked.end();
  html += std::string("<button type=\"submit\" id=\"save\"") + (any_open ? "" : " disabled") + ">Save picks</button>\n";
  // The first form is closed before the others begin, because HTML forms cannot be nested; saving
  // one posts only its own fields.
  return html + "</form>\n" + FormatForms(view) + "</body></html>\n";
}

// Title and text are given as plain text and escaped here, so a caller cannot pass markup in them.
std::string MessagePage(const std::string& title, const std::string& text) {
  return Head(title) + "<h1>" + HtmlText(title) + "</h1>\n<p>" + HtmlText(text) + "</p></body></html>\n";
}

}  // namespace gvn_serve
