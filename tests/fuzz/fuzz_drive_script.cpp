// Any bytes as a gvn-drive script. The reader either queues the whole script or refuses it with
// the line named and queues nothing; a program then takes every queued event as a mouse reading
// on the screen or a key of one byte, and the script runs out.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/gfx.h"
#include "platform/headless.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  platform::HeadlessMachine machine;  // no shots folder: shots are dropped
  try {
    machine.QueueScript(script);
  } catch (const std::invalid_argument& refusal) {
    GVN_FUZZ_CHECK(std::string_view(refusal.what()).starts_with("script line "));
    GVN_FUZZ_CHECK(machine.PendingEvents() == 0);
    return 0;
  }
  // Keys first, as a program reading the keyboard takes them (the mouse events before each are
  // applied), then what is left as mouse polls.
  size_t keys = 0;
  try {
    for (;;) {
      const int key = machine.ReadKey();
      GVN_FUZZ_CHECK(key >= 0 && key <= 255);
      ++keys;
    }
  } catch (const platform::ScriptExhausted&) {
  }
  GVN_FUZZ_CHECK(keys <= size);
  try {
    for (;;) {
      const platform::MouseReading mouse = machine.PollMouse();
      GVN_FUZZ_CHECK(mouse.x >= 0 && mouse.x < gfx::kScreenWidth);
      GVN_FUZZ_CHECK(mouse.y >= 0 && mouse.y < gfx::kScreenHeight);
    }
  } catch (const platform::ScriptExhausted&) {
  }
  GVN_FUZZ_CHECK(machine.PendingEvents() == 0);
  return 0;
}
