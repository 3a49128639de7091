// The toolkit demo in a real window.
#include "platform/sdl/sdl_machine.h"
#include "tools/demo/demo.h"

int main() { return platform::RunInWindow("Gridvane toolkit demo", &RunToolkitDemo); }
