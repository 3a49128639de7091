#include "tools/gvn-serve/server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <memory>

#include "platform/files.h"
#include "platform/program_end.h"
#include "season/records.h"
#include "season/users.h"
#include "storage/dbf_table.h"
#include "storage/directory_lock.h"
#include "tools/gvn-report/pool_report.h"
#include "tools/gvn-report/report_page.h"
#include "tools/gvn-serve/format_entry.h"
#include "tools/gvn-serve/group_commit.h"
#include "tools/gvn-serve/pages.h"
#include "tools/gvn-serve/pick_rules.h"
#include "tools/gvn-serve/season_turns.h"
#include "tools/gvn-serve/side_files.h"

namespace gvn_serve {
namespace {

constexpr size_t kMaxBody = 16 * 1024;
constexpr int kBadTokensAllowed = 20;
constexpr auto kBadTokenWindow = std::chrono::minutes(1);
constexpr size_t kMaxTrackedAddresses = 10000;
// Connections waiting to be accepted: a pool's members connecting at once all fit.
constexpr int kListenBacklog = 128;

const httplib::Headers kSecurityHeaders = {
    // Nothing is loaded from anywhere: the style is inline, there is no script.
    {"Content-Security-Policy",
     "default-src 'none'; style-src 'unsafe-inline'; img-src data:; form-action 'self'; "
     "base-uri 'none'; frame-ancestors 'none'"},
    // The token is in the path: no other site may learn it from a link followed.
    {"Referrer-Policy", "no-referrer"},
    {"X-Content-Type-Options", "nosniff"},
    {"Cache-Control", "no-store"},
};

void Html(httplib::Response& response, int status, const std::string& page) {
  response.status = status;
  response.set_content(page, "text/html; charset=utf-8");
}

// A table the season layer could not open ends a screen; here it ends the request only.
struct SeasonFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

struct Server::State {
  ServerOptions options;
  httplib::Server http;
  int port = 0;
  socket_t listening = INVALID_SOCKET;  // the socket the library last made to listen on
  SeasonTurns turns;
  MemberTurns member_turns;
  GroupCommit commits;
  std::mutex format_stores;

  std::mutex bad_tokens_lock;
  std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> bad_tokens;

  // True when the address has used up its bad tokens of the last minute.
  bool Blocked(const std::string& address) {
    std::lock_guard<std::mutex> guard(bad_tokens_lock);
    const auto found = bad_tokens.find(address);
    if (found == bad_tokens.end()) return false;
    const auto now = std::chrono::steady_clock::now();
    auto& times = found->second;
    while (!times.empty() && now - times.front() >= kBadTokenWindow) times.pop_front();
    if (times.empty()) {
      bad_tokens.erase(found);
      return false;
    }
    return times.size() >= static_cast<size_t>(kBadTokensAllowed);
  }
  void CountBadToken(const std::string& address) {
    std::lock_guard<std::mutex> guard(bad_tokens_lock);
    const auto now = std::chrono::steady_clock::now();
    if (bad_tokens.size() >= kMaxTrackedAddresses) {
      // Forget the addresses whose bad tokens are all older than the window.
      for (auto it = bad_tokens.begin(); it != bad_tokens.end();)
        it = now - it->second.back() >= kBadTokenWindow ? bad_tokens.erase(it) : std::next(it);
    }
    bad_tokens[address].push_back(now);
  }

  // Runs `work` holding the season directory, after the member's other requests (none for the
  // pool page); 503 when the turn did not come in time, an error page when the season files
  // could not be read.
  void WithSeason(httplib::Response& response, const std::string& member_key, const std::function<void()>& work) {
    const auto deadline = std::chrono::steady_clock::now() + options.lock_wait;
    const bool member_entered = member_key.empty() || member_turns.Enter(member_key, deadline);
    if (!member_entered || !turns.Enter(deadline)) {
      if (member_entered && !member_key.empty()) member_turns.Leave(member_key);
      Html(response, 503, MessagePage("Busy", "The season files are in use by another program. Please try again in a moment."));
      response.set_header("Retry-After", "2");
      return;
    }
    try {
      work();
    } catch (const platform::ProgramEnd&) {
      Html(response, 500, MessagePage("Not available", "A season table could not be read. Please try again later."));
    } catch (const std::exception&) {
      Html(response, 500, MessagePage("Not available", "The season files could not be read. Please try again later."));
    }
    turns.Leave();
    if (!member_key.empty()) member_turns.Leave(member_key);
  }

  // A format's table holds every member's entries and is read, changed and rewritten whole for
  // each post, so the posts of different members, which otherwise work at once, store their
  // formats one at a time.
  int StoreFormat(const std::vector<std::pair<std::string, std::string>>& fields, const season::User& user,
                  MemberView& view) {
    const std::lock_guard<std::mutex> one_at_a_time(format_stores);
    return StoreFormatPost(fields, user.file_key, view.teams, view.formats);
  }

  // The member's picks written beside the member's table, then put in place together with the
  // other members' saves ready at the same moment; true once the table holds them.
  bool SavePicks(const season::User& user, const std::vector<season::Pick>& picks) {
    const std::optional<std::string> written =
        season::WritePickChoices(platform::ResolveExistingName(season::PickTableName(user.file_key)), picks);
    return written && static_cast<bool>(commits.PutInPlace(*written));
  }

  // The member of a request's token, after the address check; answers 404 or 429 itself.
  std::optional<season::User> Member(const httplib::Request& request, httplib::Response& response) {
    if (Blocked(request.remote_addr)) {
      Html(response, 429, MessagePage("Too many tries", "Too many wrong links from this address. Wait a minute."));
      return std::nullopt;
    }
    const std::string token = request.matches[1];
    std::optional<season::User> member;
    if (const std::optional<std::string> key = KeyOfToken(ReadTokens(), token)) {
      // A member deleted from the user list has lost the link.
      for (const season::User& user : season::ReadUsers())
        if (user.file_key == *key) member = user;
    }
    if (!member) {
      CountBadToken(request.remote_addr);
      Html(response, 404, MessagePage("Not found", "There is no such page."));
    }
    return member;
  }

  // The member's view of the open week, the week copied into the pick table on the first visit
  // as the pick screen does; nothing (and the page answered) when there is no week to show.
  std::optional<MemberView> View(const season::User& user, const std::string& token, httplib::Response& response) {
    const std::optional<OpenWeek> week = ReadOpenWeek();
    if (!week) {
      Html(response, 200, MessagePage("No week open", "No week is open for picks yet."));
      return std::nullopt;
    }
    if (const std::string problem = season::PickTableProblem(user.file_key); !problem.empty()) {
      Html(response, 500, MessagePage("Pick table not usable", "Your pick table " + problem + ". Ask the pool's operator."));
      return std::nullopt;
    }
    // The table's name as it is on the disk, found once: each open of another spelling would
    // look through the directory for it.
    const std::string table = platform::ResolveExistingName(season::PickTableName(user.file_key));
    const season::WeekCopy copy = season::CopyWeekOnFirstVisit(table, week->week_code);
    if (copy == season::WeekCopy::NotWritten) {
      Html(response, 500, MessagePage("Not available", "The week's games could not be copied into your pick table."));
      return std::nullopt;
    }
    MemberView view;
    view.name = user.name;
    view.token = token;
    view.week_code = week->week_code;
    view.deadline_text = week->deadline_text;
    view.teams = season::ReadTeamList();
    view.picks = season::ReadPicks(table, week->week_code);
    // The pick screen has room for a week of the league's games (15, or 16 in a 32-team league)
    // and saves no more.
    const size_t most = static_cast<size_t>(season::LeagueOf(view.teams).MaxWeekGames());
    if (view.picks.size() > most) view.picks.resize(most);
    const GameDays days = ReadGameDays();
    view.locked = LockedPicks(view.picks, season::ReadWeekGames(week->week_code), *week, days, options.now());
    view.formats = ReadFormatView(user.file_key, *week, days, options.now());
    return view;
  }

  void MemberGet(const httplib::Request& request, httplib::Response& response) {
    const std::optional<season::User> user = Member(request, response);
    if (!user) return;
    WithSeason(response, user->file_key, [&] {
      if (const std::optional<MemberView> view = View(*user, request.matches[1], response))
        Html(response, 200, MemberPage(*view));
    });
  }

  void MemberPost(const httplib::Request& request, httplib::Response& response) {
    const std::optional<season::User> user = Member(request, response);
    if (!user) return;
    httplib::Params posted;
    httplib::detail::parse_query_text(request.body, posted);
    const std::vector<std::pair<std::string, std::string>> fields(posted.begin(), posted.end());
    WithSeason(response, user->file_key, [&] {
      std::optional<MemberView> view = View(*user, request.matches[1], response);
      if (!view) return;
      if (IsFormatPost(fields)) {
        const int status = StoreFormat(fields, *user, *view);
        Html(response, status, MemberPage(*view));
        return;
      }
      const AppliedPost applied = ApplyPost(fields, view->picks, view->locked);
      if (applied.result == PostResult::Saved && !SavePicks(*user, view->picks)) {
        view->picks = season::ReadPicks(season::PickTableName(user->file_key), view->week_code);
        view->notice = "Your picks could not be written, so nothing was saved.";
        view->refused = true;
        Html(response, 500, MemberPage(*view));
        return;
      }
      if (applied.result != PostResult::Saved) {
        // The page shows the picks as stored, with why the post was refused.
        view->notice = applied.why;
        view->refused = true;
        Html(response, applied.result == PostResult::BadRequest ? 400 : 409,
             MemberPage(*view));
        return;
      }
      view->notice = "saved";
      Html(response, 200, MemberPage(*view));
    });
  }

  void PoolGet(httplib::Response& response) {
    WithSeason(response, "", [&] {
      const std::optional<OpenWeek> week = ReadOpenWeek();
      if (!week) {
        Html(response, 200, MessagePage("No week open", "No week is open yet."));
        return;
      }
      const gvn_report::PoolReport report = gvn_report::ReadPoolReport(week->week_code);
      // A game's lock, worked out as for a member's pick of it.
      std::vector<season::Pick> games;
      for (const season::Game& game : report.week_games) games.push_back(season::PickOfGame(game));
      const std::vector<bool> locked = LockedPicks(games, report.week_games, *week, ReadGameDays(), options.now());
      gvn_report::PageOptions page;
      page.game_shown = [&](const season::Game& game) {
        for (size_t g = 0; g < report.week_games.size(); ++g)
          if (report.week_games[g].record == game.record) return bool(locked[g]);
        return false;
      };
      Html(response, 200, gvn_report::ReportPage(report, page));
    });
  }
};

Server::Server(ServerOptions options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  // A server has no speaker: the table engine's error tones would only pile up in memory (and
  // its requests sound them from several threads at once).
  storage::ErrorBeep = false;
  httplib::Server& http = state_->http;
  http.set_default_headers(kSecurityHeaders);
  http.set_payload_max_length(kMaxBody);
  http.set_read_timeout(std::chrono::seconds(10));
  // Small answers go out at once rather than waiting on the client's acknowledgement.
  http.set_tcp_nodelay(true);
  // The library's queue of waiting connections is built into it at 5, which overflows when a
  // pool's members connect at once: a connection refused so waits a second or more for the
  // system to try again. The socket is noted as it is made and given a longer queue once bound.
  http.set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    state_->listening = socket;
  });
  // A thread for each of a pool's members at once, so that no member waits behind another's
  // open connection; their table work still takes turns.
  http.new_task_queue = [] { return new httplib::ThreadPool(64); };
  State& state = *state_;
  http.Get("/", [&state](const httplib::Request&, httplib::Response& response) { state.PoolGet(response); });
  http.Get("/m/([0-9a-zA-Z]{1,64})", [&state](const httplib::Request& request, httplib::Response& response) {
    state.MemberGet(request, response);
  });
  http.Post("/m/([0-9a-zA-Z]{1,64})", [&state](const httplib::Request& request, httplib::Response& response) {
    state.MemberPost(request, response);
  });
  // Every other path, and every refusal of the library itself, has a page of ours.
  http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.status == 404) {
      Html(response, 404, MessagePage("Not found", "There is no such page."));
    } else if (response.status == 413) {
      Html(response, 413, MessagePage("Too large", "The form sent was too large."));
    } else if (response.body.empty()) {
      Html(response, response.status, MessagePage("Refused", "The request was refused."));
    }
  });
}

Server::~Server() = default;

bool Server::Bind() {
  State& state = *state_;
  bool bound = false;
  if (state.options.port == 0) {
    state.port = state.http.bind_to_any_port(state.options.host);
    bound = state.port > 0;
  } else {
    state.port = state.options.port;
    bound = state.http.bind_to_port(state.options.host, state.options.port);
  }
  // Listening again on a listening socket only changes the length of its queue.
  if (bound) ::listen(state.listening, kListenBacklog);
  return bound;
}

int Server::port() const { return state_->port; }
void Server::Run() { state_->http.listen_after_bind(); }
void Server::Stop() { state_->http.stop(); }

}  // namespace gvn_serve
