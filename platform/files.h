// File names as the old disk services treated them: without regard to case. "Schedule.dbf" and
// "schedule.dbf" are one file; a file created under a name that no file has in any case gets the
// lower-case name.
#pragma once
#include <string>

namespace platform {

// The name of the existing file or directory that `name` means, each part of the path matched
// without regard to case (an exact match wins; among several others the first in byte order).
// When nothing matches, `name` itself.
std::string ResolveExistingName(const std::string& name);

// The name to create a file under: the existing file's own name when one matches in any case,
// otherwise the resolved directory followed by the last part of `name` in lower case.
std::string NameForNewFile(const std::string& name);

}  // namespace platform
