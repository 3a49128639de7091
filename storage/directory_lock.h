// One advisory lock of a season directory, so that programs running side by side on one season
// (gvn_135, the companion tools and the members' server) never read a table while another writes
// it. The lock is flock(2) on the directory itself, so nothing is created in it.
//
// A process holds the lock while it holds any hold: the first hold takes it, the last release
// drops it, and holds in between only count. The count is the process's, shared by its threads,
// so a program with threads that use tables at once serialises them itself. The table engine
// takes a hold for as long as a table is open; a caller that must see several tables as of one
// moment (a server answering a request) takes one around the whole of its work.
#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace storage {

// Takes a hold of the lock of `directory`, waiting as long as another program keeps it. False
// only when the directory cannot be opened or locked at all; the caller goes on without the
// lock then, as a program did before there was one. Every true is matched by one release.
bool HoldDirectory(const std::string& directory);
// Takes a hold when the lock comes within `limit`; false when another program kept it that long
// (or the directory cannot be locked).
bool HoldDirectoryFor(const std::string& directory, std::chrono::milliseconds limit);
void ReleaseDirectory();
// The process's holds at this moment; 0 when the lock is not held.
int DirectoryHolds();

// The directory whose lock guards a table or file of that name: the folder it names, or the
// current one for a bare name.
std::string DirectoryOf(const std::string& file_name);

// A hold for a scope: released when it goes.
class DirectoryHold {
 public:
  // Waits at most `limit`; nothing when the lock did not come.
  static std::optional<DirectoryHold> TryFor(const std::string& directory,
                                             std::chrono::milliseconds limit);
  // Waits as long as it takes; holds nothing when the directory cannot be locked at all.
  static DirectoryHold Wait(const std::string& directory) {
    DirectoryHold hold;
    hold.held_ = HoldDirectory(directory);
    return hold;
  }
  DirectoryHold(DirectoryHold&& other) noexcept : held_(other.held_) { other.held_ = false; }
  DirectoryHold& operator=(DirectoryHold&&) = delete;
  DirectoryHold(const DirectoryHold&) = delete;
  ~DirectoryHold() {
    if (held_) ReleaseDirectory();
  }

 private:
  DirectoryHold() = default;
  bool held_ = true;
};

}  // namespace storage
