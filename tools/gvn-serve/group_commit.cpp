#include "tools/gvn-serve/group_commit.h"

#include <cerrno>

namespace gvn_serve {

storage::ReplaceOutcome GroupCommit::PutInPlace(const std::string& name) {
  Waiting mine{name, std::nullopt};
  std::unique_lock<std::mutex> guard(lock_);
  waiting_.push_back(&mine);
  while (!mine.outcome) {
    if (committing_) {
      done_.wait(guard);
      continue;
    }
    // No group is being put in place: this request puts in every one waiting, its own among them.
    committing_ = true;
    std::vector<Waiting*> group;
    group.swap(waiting_);
    guard.unlock();
    std::vector<storage::ReplaceOutcome> outcomes;
    try {
      std::vector<std::string> names;
      for (const Waiting* waiting : group) names.push_back(waiting->name);
      outcomes = storage::PutInPlace(names);
    } catch (...) {  // no memory: no one of the group is told "saved", and the others go on
      outcomes.assign(group.size(), storage::ReplaceOutcome{"rename", "", ENOMEM});
    }
    guard.lock();
    for (size_t i = 0; i < group.size(); ++i) group[i]->outcome = outcomes[i];
    committing_ = false;
    ++groups_;
    done_.notify_all();
  }
  return *mine.outcome;
}

int GroupCommit::groups() const {
  std::lock_guard<std::mutex> guard(lock_);
  return groups_;
}

}  // namespace gvn_serve
