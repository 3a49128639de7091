// How the server's requests take turns at the season directory. Requests run at the same time
// inside one hold of the directory's lock: the first to come takes it, the last to leave drops
// it. That is safe because each request has its own table objects, the hold count is the
// process's (so one hold covers every thread), and the only tables the server writes are the
// members' own, each written by its member's requests alone (MemberTurns). When the lock has
// been held without a gap for longer than the busy limit, requests that come wait until those
// inside have left and the lock has been free for a moment, so another program waiting for it
// (gvn_135 opening a table) gets its turn.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace gvn_serve {

using TurnClock = std::chrono::steady_clock;

class SeasonTurns {
 public:
  explicit SeasonTurns(std::chrono::milliseconds busy_limit = std::chrono::milliseconds(20),
                       std::chrono::milliseconds gap = std::chrono::milliseconds(2))
      : busy_limit_(busy_limit), gap_(gap) {}
  // Waits until the deadline at most; false when the lock did not come by then.
  bool Enter(TurnClock::time_point deadline);
  // Only after an Enter that answered true.
  void Leave();

 private:
  const std::chrono::milliseconds busy_limit_, gap_;
  std::mutex lock_;
  std::condition_variable changed_;
  // All guarded by lock_.
  int inside_ = 0;
  bool taking_ = false;   // a request is waiting for the directory's lock for everyone
  bool closing_ = false;  // the busy spell is over: no one enters until the lock has been dropped
  TurnClock::time_point busy_since_, last_left_;
};

// One request at a time for each member, so that a member's table is never written by two
// requests at once (two pages open on one phone).
class MemberTurns {
 public:
  // Waits until the deadline at most; false when the member's turn did not come by then.
  bool Enter(const std::string& key, TurnClock::time_point deadline);
  // Only after an Enter that answered true.
  void Leave(const std::string& key);

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::set<std::string> inside_;  // the members with a request inside
};

}  // namespace gvn_serve
