// Whole files read and written as they are, byte for byte.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace gvn_test {

// The whole file, as text or as unsigned bytes (ReadFile<std::vector<uint8_t>>); empty when it
// cannot be read.
template <class Bytes = std::string>
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes; a file that cannot be written fails the test.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace gvn_test
