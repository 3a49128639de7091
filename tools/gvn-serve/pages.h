// The server's pages: plain HTML forms with their style inline, no script, every text of the
// season files escaped, readable on a phone 390 pixels wide.
#pragma once
#include <string>
#include <vector>

#include "season/codes.h"
#include "season/records.h"
#include "tools/gvn-serve/format_entry.h"

namespace gvn_serve {

struct MemberView {
  std::string name;
  std::string token;
  std::string week_code;
  std::string deadline_text;  // "" without a deadline
  std::vector<season::Pick> picks;
  std::vector<bool> locked;  // by pick
  season::TeamList teams;
  std::string notice;        // "saved", or why a post was refused; "" for none
  bool refused = false;      // the notice is a refusal
  FormatView formats;        // the pool formats on beside the picks against the spread
};
// The member's page: the form of the picks against the spread, then a form for each pool format
// on, each saved by its own button.
std::string MemberPage(const MemberView& view);

// A team's short name ("Bills") by its code; the code itself when the list has no such team.
std::string ShortNameOf(const season::TeamList& teams, const std::string& code_text);

// A page with a title and one paragraph, for the refusals and failures.
std::string MessagePage(const std::string& title, const std::string& text);

}  // namespace gvn_serve
