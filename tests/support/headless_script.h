// Running a routine on the headless machine's queued script.
#pragma once
#include <functional>

#include "platform/headless.h"

namespace gvn_test {

// Runs the routine on the queued script. True when it was still waiting for input as the script
// ran out (the headless machine's ScriptExhausted); false when it returned by itself. Anything
// else it throws passes through.
bool StillWaits(const std::function<void()>& routine);

// A click as a person makes it: the cursor comes to the point with the buttons up, then a button
// (the left one unless others are given: 2 right, 3 both) goes down and up there.
void Click(platform::HeadlessMachine& machine, int x, int y, int buttons = 1);

}  // namespace gvn_test
