// libFuzzer target: any bytes as a picture file; ShowBitmap must stay in bounds and end.
// Built only with clang (-DGVN_FUZZ=ON); not part of ctest.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "ui/toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/gvn_fuzz_" + std::to_string(getpid()) + ".bmp";
  if (FILE* file = std::fopen(name.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  platform::HeadlessScope scope;
  ui::StartGraphics();
  gfx::setviewport(0, 17, 639, 479, 1);
  ui::ShowBitmap(name, 10, 100);
  ui::ShowBitmap(name, -5, 470);
  return 0;
}
