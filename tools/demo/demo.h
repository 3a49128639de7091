// A small program made of toolkit screens: the week selector, a message box and an input box in
// turn, each result printed on standard output. It runs inside gvn-drive ("demo") and in a real
// window (gvn-demo), and serves the toolkit's end-to-end tests.
#pragma once

// Prints "SelectWeek: CODE", "MessageBox: closed" and "InputBox: TEXT", one line each.
void RunToolkitDemo();
