// PNG snapshots of the surface as presented.
#pragma once
#include <string>

namespace platform {

// Writes the 640x480 screen through the current palette as an 8-bit RGB PNG. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteScreenPng(const std::string& path);

}  // namespace platform
