#include "tools/gvn-serve/season_turns.h"

#include <algorithm>
#include <thread>

#include "storage/directory_lock.h"

namespace gvn_serve {

bool SeasonTurns::Enter(Clock::time_point deadline) {
  if (!turn_.try_lock_until(deadline)) return false;
  Clock::time_point now = Clock::now();
  if (now - last_left_ >= gap_) {
    busy_since_ = now;  // the lock has been free for a moment: a new busy spell begins
  } else if (now - busy_since_ >= busy_limit_) {
    std::this_thread::sleep_until(last_left_ + gap_);
    now = Clock::now();
    busy_since_ = now;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
  if (storage::HoldDirectoryFor(".", std::max(left, std::chrono::milliseconds(0)))) return true;
  turn_.unlock();
  return false;
}

void SeasonTurns::Leave() {
  storage::ReleaseDirectory();
  last_left_ = Clock::now();
  turn_.unlock();
}

}  // namespace gvn_serve
