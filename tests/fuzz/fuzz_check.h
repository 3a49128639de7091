// What the fuzz harnesses share: the entry that libFuzzer and the replay driver call, and a check
// that ends the run with a message where a reader broke a promise, so that libFuzzer keeps the
// input as a crasher.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define GVN_FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : gvn_fuzz::Fail(#condition, __FILE__, __LINE__))
#define GVN_FUZZ_FAIL(promise) gvn_fuzz::Fail(promise, __FILE__, __LINE__)

namespace gvn_fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, condition);
  std::abort();
}

}  // namespace gvn_fuzz
