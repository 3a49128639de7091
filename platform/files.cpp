#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The entry of `directory` equal to `part` without regard to case; empty when there is none.
std::string FindEntry(const std::string& directory, const std::string& part) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  const std::string wanted = Lower(part);
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir)) {
    if (Lower(entry->d_name) == wanted) matches.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (matches.empty()) return {};
  return *std::min_element(matches.begin(), matches.end());
}

struct Resolution {
  std::string path;     // the resolved name
  bool found = false;   // every part exists
  size_t last_start = 0;  // where the last part begins in `path`
};

Resolution Resolve(const std::string& name) {
  Resolution result;
  if (name.empty()) return result;
  if (Exists(name)) {
    result.path = name;
    result.found = true;
    result.last_start = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
    return result;
  }
  std::string path = name[0] == '/' ? "/" : "";
  size_t pos = name[0] == '/' ? 1 : 0;
  bool found = true;
  while (pos <= name.size()) {
    size_t end = name.find('/', pos);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(pos, end - pos);
    const bool last = end == name.size();
    if (part.empty()) {
      if (last) result.last_start = path.size();
    } else {
      const size_t start = path.size();
      std::string match;
      if (found) {
        if (Exists(path + part)) {
          match = part;
        } else {
          match = FindEntry(path, part);
        }
      }
      if (match.empty()) {
        found = false;
        match = part;
      }
      path += match;
      if (last) result.last_start = start;
    }
    if (last) break;
    path += '/';
    pos = end + 1;
  }
  result.path = path;
  result.found = found;
  return result;
}

}  // namespace

std::string ResolveExistingName(const std::string& name) {
  Resolution resolved = Resolve(name);
  return resolved.found ? resolved.path : name;
}

std::string NameForNewFile(const std::string& name) {
  Resolution resolved = Resolve(name);
  if (resolved.found || resolved.path.empty()) return resolved.path;
  return resolved.path.substr(0, resolved.last_start) + Lower(resolved.path.substr(resolved.last_start));
}

}  // namespace platform
