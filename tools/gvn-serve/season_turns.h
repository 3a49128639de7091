// How the server's requests take turns at the season directory: one request at a time (the
// table engine keeps no state that threads could share safely, and the directory's lock is the
// process's), each holding the lock for its own work only. When requests have followed each
// other without a gap for longer than the busy limit, the next one waits a moment before taking
// the lock again, so another program waiting for it (gvn_135 opening a table) gets its turn.
#pragma once
#include <chrono>
#include <mutex>

namespace gvn_serve {

class SeasonTurns {
 public:
  using Clock = std::chrono::steady_clock;
  explicit SeasonTurns(std::chrono::milliseconds busy_limit = std::chrono::milliseconds(20),
                       std::chrono::milliseconds gap = std::chrono::milliseconds(2))
      : busy_limit_(busy_limit), gap_(gap) {}
  // Waits until the deadline at most; false when the turn or the lock did not come by then.
  bool Enter(Clock::time_point deadline);
  // Only after an Enter that answered true.
  void Leave();

 private:
  const std::chrono::milliseconds busy_limit_, gap_;
  std::timed_mutex turn_;
  Clock::time_point busy_since_, last_left_;  // guarded by turn_
};

}  // namespace gvn_serve
