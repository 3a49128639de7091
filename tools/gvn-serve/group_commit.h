// Members' saves that are ready at the same moment, put in place together. Each request has
// written its member's new table beside the old one and flushed it (storage::WriteReplacement);
// the first of them to come renames every waiting one over its table and flushes the directory
// once for them all (storage::PutInPlace), while saves that become ready meanwhile wait for the
// next group. A request learns its own outcome only after its group's directory flush, and a
// rename that fails fails that member's save alone.
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_layer.h"

namespace gvn_serve {

class GroupCommit {
 public:
  // Puts the replacement of `name` that storage::WriteReplacement wrote in place, with whatever
  // others are waiting; called holding the directory's lock.
  storage::ReplaceOutcome PutInPlace(const std::string& name);
  // The groups put in place so far.
  int groups() const;

 private:
  struct Waiting {
    std::string name;
    std::optional<storage::ReplaceOutcome> outcome;
  };
  mutable std::mutex lock_;
  std::condition_variable done_;
  // Guarded by lock_.
  std::vector<Waiting*> waiting_;
  bool committing_ = false;
  int groups_ = 0;
};

}  // namespace gvn_serve
