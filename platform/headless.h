// The headless backend: a memory framebuffer and a queue of scripted input events, a virtual
// clock, tones logged instead of played. Used by gvn-drive and by screen tests in-process.
//
// Input rules. All scripted events wait in one queue, in script order:
// - A mouse poll consumes at most one queued mouse event (a move, a press or a release; `click`
//   queues a press and then a release at the same point, each its own poll). A press is held
//   back until a poll has reported the buttons up without taking an event, so that a wait for a
//   click, which first polls for all buttons up, sees the press instead of swallowing it. When the next event
//   is a key, or nothing is queued, the poll changes nothing; after kIdlePollLimit such polls in a
//   row the program is taken to be waiting and the poll throws ScriptExhausted.
// - A key read first applies the mouse events queued before the next key (the pointer ends where
//   the script left it, buttons included), then consumes that key. With no key left it throws
//   ScriptExhausted.
// - An extended key (up, down, left, right, f1..f10) is queued as two keys, 0 and its scan code.
// - `shot NAME` is taken when it reaches the head of the queue, that is as soon as the program
//   asks for input after every event before it was consumed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/speaker.h"

namespace platform {

class HeadlessMachine : public Machine {
 public:
  struct Options {
    bool mouse_present = true;
    DateRec today{1, 9, 1996};  // what Date() answers
    uint32_t seed = 1;
    std::string shots_dir;  // where `shot NAME` writes NAME.png; empty: shots are dropped
    bool echo_transcript = false;  // also write each transcript line to standard error
  };
  // Polls in a row with nothing to consume, after which the program counts as waiting.
  static constexpr int kIdlePollLimit = 10000;
  HeadlessMachine();
  explicit HeadlessMachine(Options options);
  ~HeadlessMachine() override;
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  // Queues the events of a script in gvn-drive's line format: `move X Y`, `click X Y`,
  // `rclick X Y`, `bclick X Y`, `key K` (a character or enter, esc, backspace, tab, up, down,
  // left, right, f1..f10), `type TEXT`, `shot NAME`, `# comment`. Throws std::invalid_argument
  // naming the line for a line it cannot read.
  void QueueScript(std::string_view script);
  void QueueClick(int x, int y, int buttons = 1);
  void QueueMove(int x, int y);
  void QueueKey(int character);
  void QueueText(std::string_view text);

  // Every tone sounded, in order; and the transcript of tones and waits (gvn-drive's stderr).
  const std::vector<Tone>& Tones() const;
  const std::vector<std::string>& Transcript() const;
  bool CursorVisible() const;
  // Writes the screen as presented (palette applied) to a PNG file.
  void SaveSnapshot(const std::string& png_path) const;

  bool ResetMouse(int* button_count) override;
  void SetCursorVisible(bool visible) override;
  MouseReading PollMouse() override;
  int ReadKey() override;
  void Sound(int frequency_hz, int milliseconds) override;
  void Present() override;
  DateRec Date() override;
  uint32_t Seed() override;
  uint64_t Milliseconds() override;
  // Events still queued.
  size_t PendingEvents() const;
  // Takes the shots now at the head of the queue; for a program that has ended, so that the
  // shots a script asks for after its last input still show the screen as it was left.
  void TakeShotsAtHead();

 private:
  struct State;
  State* state_;
};

// Installs a fresh headless machine and a cleared graphics state for the length of a scope
// (a test), and restores the previous machine afterwards. This is how a test sees the tones
// sounded and fixes today's date.
class HeadlessScope {
 public:
  explicit HeadlessScope(HeadlessMachine::Options options = {});
  ~HeadlessScope();
  HeadlessMachine& machine() { return machine_; }
  const HeadlessMachine& machine() const { return machine_; }

 private:
  HeadlessMachine machine_;
  Machine* previous_;
};

}  // namespace platform
