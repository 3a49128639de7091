/*
 * Lets many threads share one hold of the directory lock, and admits one thread at a time for each
 * member key. The first SeasonTurns::Enter takes the lock with the mutex released, while taking_
 * keeps others waiting; later ones just raise inside_, and the Leave that brings it to 0 drops the
 * lock. MemberTurns needs only its set of keys.
 */
#include "tools/gvn-serve/season_turns.h"

#include <algorithm>
#include <thread>

#include "storage/directory_lock.h"

namespace gvn_serve {

bool SeasonTurns::Enter(TurnClock::time_point deadline) {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    if (!changed_.wait_until(guard, deadline, [&] { return !closing_ && !taking_; })) return false;
    if (inside_ > 0) {
      if (TurnClock::now() - busy_since_ < busy_limit_) break;
      closing_ = true;  // held long enough: those inside finish, then the lock is let go a moment
      continue;
    }
    // The lock is free; this request takes it for everyone.
    taking_ = true;
    guard.unlock();
    TurnClock::time_point now = TurnClock::now();
    bool spell_begins = now - last_left_ >= gap_;  // it has been free for a moment already
    // With a 20 ms limit and a 2 ms gap, a request coming 1 ms after the last left and 21 ms into
    // the spell sleeps 1 ms more and starts a new spell. At 10 ms into it, the old spell would
    // simply go on.
    if (!spell_begins && now - busy_since_ >= busy_limit_) {
      std::this_thread::sleep_until(last_left_ + gap_);
      now = TurnClock::now();
      spell_begins = true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // The sleep may have run past the deadline, so a negative wait is raised to 0.
    const bool held = storage::HoldDirectoryFor(".", std::max(left, std::chrono::milliseconds(0)));
    guard.lock();
    taking_ = false;
    changed_.notify_all();
    if (!held) return false;
    if (spell_begins) busy_since_ = now;
    break;
  }
  ++inside_;
  return true;
}

void SeasonTurns::Leave() {
  std::lock_guard<std::mutex> guard(lock_);
  if (--inside_ > 0) return;
  storage::ReleaseDirectory();
  last_left_ = TurnClock::now();
  closing_ = false;
  changed_.notify_all();
}

bool MemberTurns::Enter(const std::string& key, TurnClock::time_point deadline) {
  std::unique_lock<std::mutex> guard(lock_);
  if (!changed_.wait_until(guard, deadline, [&] { return inside_.count(key) == 0; })) return false;
  inside_.insert(key);
  return true;
}

void MemberTurns::Leave(const std::string& key) {
  std::lock_guard<std::mutex> guard(lock_);
  inside_.erase(key);
  // Waiters may want different keys, so waking just one could wake the wrong one.
  changed_.notify_all();
}

}  // namespace gvn_serve
