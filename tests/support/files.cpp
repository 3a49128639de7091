/*
 * Writes test files in binary mode, so line ends stay as given; the span overload passes its bytes
 * to the string_view one, which does the writing.
 */
#include "tests/support/files.h"

#include <gtest/gtest.h>

namespace gvn_test {

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gvn_test
