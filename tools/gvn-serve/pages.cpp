#include "tools/gvn-serve/pages.h"

#include <algorithm>

#include "storage/text.h"

#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"
#include "tools/gvn-serve/pick_rules.h"

namespace gvn_serve {
namespace {

using gvn_report::HtmlText;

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
    "button{font-size:1.1em;padding:8px 20px}";

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + HtmlText(title) + "</title><style>" + kStyle + "</style></head><body>\n";
}

std::string ShortNameOf(const season::TeamList& teams, const std::string& code_text) {
  const int code = season::WholeValue(code_text);
  if (!season::IsTeamCode(code)) return code_text;
  return storage::Trim(season::ShortName(teams[code]));
}

std::string TeamSpan(const season::TeamList& teams, const season::Pick& pick, const std::string& team) {
  const std::string name = HtmlText(ShortNameOf(teams, team));
  return team == pick.favorite ? "<span class=\"fav\">" + name + "</span>" : name;
}

std::string Option(const std::string& value, const std::string& shown, const std::string& current) {
  return "<option value=\"" + HtmlText(value) + "\"" + (value == current ? " selected" : "") + ">" +
         HtmlText(shown) + "</option>";
}

std::string StarOptions(const std::string& current) {
  static const char* const kShown[] = {"not rated", "Just a Pick", "1 Star", "2 Star", "3 Star", "4 Star"};
  std::string html;
  for (size_t i = 0; i < std::size(kStarChoices); ++i) html += Option(kStarChoices[i], kShown[i], current);
  return html;
}

std::string Select(const std::string& label, const std::string& name, const std::string& options, bool locked) {
  return "<label>" + HtmlText(label) + " <select name=\"" + name + "\"" + (locked ? " disabled" : "") + ">" +
         options + "</select></label>";
}

std::string GameForm(const MemberView& view, size_t index) {
  const season::Pick& pick = view.picks[index];
  const bool locked = view.locked[index];
  const int32_t n = pick.record;
  std::string html = "<fieldset id=\"game" + std::to_string(n) + "\"" + (locked ? " class=\"locked\"" : "") + ">";
  html += "<legend>" + TeamSpan(view.teams, pick, pick.home) + " (home) v " +
          TeamSpan(view.teams, pick, pick.visitor) + (locked ? " &mdash; locked" : "") + "</legend>";
  html += "<p class=\"line\">Spread " + HtmlText(pick.spread) + ", O/U " + HtmlText(pick.over_under) + "</p>";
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

}  // namespace

std::string MemberPage(const MemberView& view) {
  std::string html = Head("Picks of " + view.name + ", week " + view.week_code);
  html += "<h1>" + HtmlText(view.name) + "</h1>\n<p>Your picks for WEEK#: " + HtmlText(view.week_code);
  if (!view.deadline_text.empty()) html += " (until " + HtmlText(view.deadline_text) + ")";
  html += ". Favorites are in red.</p>\n";
  if (!view.notice.empty())
    html += std::string("<p class=\"") + (view.refused ? "refused" : "saved") + "\" id=\"notice\">" +
            HtmlText(view.notice) + "</p>\n";
  if (view.picks.empty()) return html + "<p>There are no games for this week.</p></body></html>\n";
  html += "<form method=\"post\" action=\"/m/" + HtmlText(view.token) + "\">\n";
  for (size_t i = 0; i < view.picks.size(); ++i) html += GameForm(view, i);
  const bool any_open = std::find(view.locked.begin(), view.locked.end(), false) != view.locked.end();
  html += std::string("<button type=\"submit\" id=\"save\"") + (any_open ? "" : " disabled") + ">Save picks</button>\n";
  return html + "</form></body></html>\n";
}

std::string MessagePage(const std::string& title, const std::string& text) {
  return Head(title) + "<h1>" + HtmlText(title) + "</h1>\n<p>" + HtmlText(text) + "</p></body></html>\n";
}

}  // namespace gvn_serve
