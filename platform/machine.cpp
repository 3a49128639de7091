/*
 * Keeps one process-wide pointer to the machine in use, falling back to a headless one built on
 * first need.
 */
#include "platform/machine.h"

#include "platform/headless.h"

namespace platform {
namespace {

Machine* installed = nullptr;

Machine& DefaultMachine() {
  static HeadlessMachine machine;
  return machine;
}

}  // namespace

Machine& CurrentMachine() { return installed ? *installed : DefaultMachine(); }

void SetMachine(Machine* machine) { installed = machine; }

}  // namespace platform
