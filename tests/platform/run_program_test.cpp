/*
 * Runs small programs on a headless machine and checks how each way of ending reaches the caller.
 * A plain return and a closed window give 0, and ProgramEnd gives the number it carries.
 * ScriptExhausted passes through as an exception, and even then the previous machine is current
 * again.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/program_end.h"
#include "platform/run_program.h"

namespace {

platform::Machine* seen = nullptr;

void Returns() { seen = &platform::CurrentMachine(); }
void EndsWithSeven() { throw platform::ProgramEnd{7}; }
void WindowClosed() { throw platform::QuitRequested{}; }
void WaitsForAKey() { platform::CurrentMachine().ReadKey(); }

TEST(RunProgram, TurnsEachWayOutIntoAStatusAndRestoresTheMachine) {
  platform::Machine* before = &platform::CurrentMachine();
  platform::HeadlessMachine machine;
  EXPECT_EQ(platform::RunProgram(machine, &Returns), 0);
  EXPECT_EQ(seen, &machine) << "the program runs on the machine given";
  EXPECT_EQ(platform::RunProgram(machine, &EndsWithSeven), 7);
  EXPECT_EQ(platform::RunProgram(machine, &WindowClosed), 0);
  EXPECT_THROW(platform::RunProgram(machine, &WaitsForAKey), platform::ScriptExhausted);
  EXPECT_EQ(&platform::CurrentMachine(), before);
}

}  // namespace
