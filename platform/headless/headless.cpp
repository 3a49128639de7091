// The headless machine: a scripted event queue, a virtual clock, logged tones and PNG snapshots
// of the surface as it would be presented.
#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <iostream>
#include <stdexcept>

#include "platform/gfx.h"
#include "platform/headless/png_writer.h"

namespace platform {
namespace {

// Only the fields marked for the event's kind are meaningful. A Mouse event carries the whole
// button state after it, not a change, so a click is two events. The brace lists below fill the
// fields by position, so their order matters.
struct Event {
  enum class Kind { Mouse, Key, Shot } kind;
  int x = 0, y = 0, buttons = 0;  // Mouse
  int key = 0;                    // Key
  std::string name;               // Shot
};

struct NamedKey {
  std::string_view name;
  int code;
  bool extended;
};
// Searched with a lower-cased name, so entries must be lower case. For an extended key the code is
// the scan code that follows a 0.
constexpr NamedKey kNamedKeys[] = {
    {"enter", 13, false}, {"esc", 27, false},  {"backspace", 8, false}, {"tab", 9, false},
    {"space", ' ', false}, {"up", 72, true},   {"down", 80, true},      {"left", 75, true},
    {"right", 77, true},  {"f1", 59, true},    {"f2", 60, true},        {"f3", 61, true},
    {"f4", 62, true},     {"f5", 63, true},    {"f6", 64, true},        {"f7", 65, true},
    {"f8", 66, true},     {"f9", 67, true},    {"f10", 68, true},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole text must be a number in range: "12x" fails because parsing stops before the end.
// `value` may already be overwritten when this returns false.
bool ParseInt(std::string_view text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// A shot's name becomes a file name inside the shots folder, never a path out of it.
bool SafeShotName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::string DescribeKey(int key) {
  if (key >= 33 && key < 127) return std::to_string(key) + " '" + std::string(1, static_cast<char>(key)) + "'";
  return std::to_string(key);
}

}  // namespace

struct HeadlessMachine::State {
  Options options;
  std::deque<Event> queue;
  MouseReading mouse{320, 240, 0};
  bool cursor_visible = false;
  // Reset by each consumed mouse or key event; a shot leaves it alone.
  int idle_polls = 0;
  bool idle_up_reported = false;  // the last poll reported the buttons up without taking an event
  uint64_t milliseconds = 0;
  std::vector<Tone> tones;
  std::vector<std::string> transcript;

  // The echo comes first because the push moves the line's text away.
  void Log(std::string line) {
    if (options.echo_transcript) std::cerr << line << '\n';
    transcript.push_back(std::move(line));
  }

  void Apply(const Event& e) {
    mouse.x = e.x;
    mouse.y = e.y;
    mouse.buttons = e.buttons;
  }

  // Takes every shot at the head of the queue.
  void TakeShots(const HeadlessMachine& machine) {
    while (!queue.empty() && queue.front().kind == Event::Kind::Shot) {
      const std::string name = queue.front().name;
      // Removed before the write, so a shot that fails is logged once and not tried again. The
      // failure does not reach the program that asked for input.
      queue.pop_front();
      if (options.shots_dir.empty()) {
        Log("shot " + name + " (no shots folder: dropped)");
        continue;
      }
      const std::string path = options.shots_dir + "/" + name + ".png";
      try {
        machine.SaveSnapshot(path);
        Log("shot " + name + " -> " + path);
      } catch (const std::exception& e) {
        Log("shot " + name + ": " + e.what());
      }
    }
  }
};

HeadlessMachine::HeadlessMachine() : HeadlessMachine(Options{}) {}
HeadlessMachine::HeadlessMachine(Options options) : state_(new State) { state_->options = std::move(options); }
// State is complete only in this file, so the delete has to be here.
HeadlessMachine::~HeadlessMachine() { delete state_; }

void HeadlessMachine::QueueScript(std::string_view script) {
  // Collected apart and appended at the end, so a bad line throws with the queue unchanged.
  std::vector<Event> events;
  int line_number = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view raw = script.substr(0, end);
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    // Counted before blank lines and comments are skipped, so that errors name the line as an
    // editor shows it.
    ++line_number;
    const std::string_view line = TrimLeft(TrimRight(raw));
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find_first_of(" \t");
    const std::string verb = Lower(line.substr(0, space));
    const std::string_view rest = space == std::string_view::npos ? std::string_view{} : TrimLeft(line.substr(space));
    // Always throws, and the code after each call relies on that: the key lookup below
    // dereferences `named` without another check.
    auto fail = [&](const std::string& why) {
      throw std::invalid_argument("script line " + std::to_string(line_number) + ": " + why + ": " + std::string(line));
    };
    if (verb == "move" || verb == "click" || verb == "rclick" || verb == "bclick") {
      const size_t gap = rest.find_first_of(" \t");
      int x = 0, y = 0;
      // The gap test must come first, since substr with npos would throw out_of_range. A third
      // number is refused too: in `move 10 20 30` the Y text is "20 30", which does not parse to
      // its end.
      if (gap == std::string_view::npos || !ParseInt(rest.substr(0, gap), 0, gfx::kScreenWidth - 1, x) ||
          !ParseInt(TrimLeft(rest.substr(gap)), 0, gfx::kScreenHeight - 1, y)) {
        fail("expected X (0-639) and Y (0-479)");
      }
      if (verb == "move") {
        events.push_back({Event::Kind::Mouse, x, y, 0, 0, {}});
      } else {
        // Button bits as in MouseReading: left 1, right 2, both together 3.
        const int buttons = verb == "click" ? 1 : verb == "rclick" ? 2 : 3;
        events.push_back({Event::Kind::Mouse, x, y, buttons, 0, {}});
        events.push_back({Event::Kind::Mouse, x, y, 0, 0, {}});
      }
    } else if (verb == "key") {
      // The trimmed line has lost a blank given as the key; the raw line still holds it, so
      // `key` and one separator followed by a blank is the space bar, and `key` alone is an error.
      std::string_view key = rest;
      if (key.empty()) {
        std::string_view after_verb = TrimLeft(raw);
        if (!after_verb.empty() && after_verb.back() == '\r') after_verb.remove_suffix(1);
        // With two blanks after `key`, two characters remain here and the second is the key. With
        // one blank, `key` stays empty and the name lookup fails.
        after_verb.remove_prefix(std::min<size_t>(after_verb.size(), 3));
        if (after_verb.size() >= 2 && after_verb[1] == ' ') key = after_verb.substr(1, 1);
      }
      // Taken before the table lookup so that case survives: `key A` queues 65 and `key a` 97,
      // while names match in either case.
      if (key.size() == 1) {
        events.push_back({Event::Kind::Key, 0, 0, 0, static_cast<unsigned char>(key[0]), {}});
        continue;
      }
      const std::string name = Lower(key);
      const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                      [&](const NamedKey& k) { return k.name == name; });
      if (named == std::end(kNamedKeys)) fail("unknown key");
      // The program needs two reads for such a key: `key up` gives 0, then 72.
      if (named->extended) events.push_back({Event::Kind::Key, 0, 0, 0, 0, {}});
      events.push_back({Event::Kind::Key, 0, 0, 0, named->code, {}});
    } else if (verb == "type") {
      // Everything after "type " as written, inner and trailing blanks included.
      std::string_view text = raw;
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      text = TrimLeft(text);
      // Five characters are the verb and one separator, so a second blank after `type` is itself
      // typed. A bare `type` has only four and queues nothing.
      text.remove_prefix(std::min<size_t>(text.size(), 5));
      for (unsigned char c : text) events.push_back({Event::Kind::Key, 0, 0, 0, c, {}});
    } else if (verb == "shot") {
      if (!SafeShotName(rest)) fail("a shot name is letters, digits, '_', '-' and '.', not starting with '.'");
      events.push_back({Event::Kind::Shot, 0, 0, 0, 0, std::string(rest)});
    } else {
      fail("unknown event");
    }
  }
  state_->queue.insert(state_->queue.end(), events.begin(), events.end());
}

// Coordinates and buttons are queued as given; the range checks are in QueueScript only.
void HeadlessMachine::QueueClick(int x, int y, int buttons) {
  state_->queue.push_back({Event::Kind::Mouse, x, y, buttons, 0, {}});
  state_->queue.push_back({Event::Kind::Mouse, x, y, 0, 0, {}});
}
void HeadlessMachine::QueueMove(int x, int y) { state_->queue.push_back({Event::Kind::Mouse, x, y, 0, 0, {}}); }
// For an extended key, call this twice: with 0, then with the scan code.
void HeadlessMachine::QueueKey(int character) { state_->queue.push_back({Event::Kind::Key, 0, 0, 0, character, {}}); }
void HeadlessMachine::QueueText(std::string_view text) {
  for (unsigned char c : text) QueueKey(c);
}

const std::vector<Tone>& HeadlessMachine::Tones() const { return state_->tones; }
const std::vector<std::string>& HeadlessMachine::Transcript() const { return state_->transcript; }
bool HeadlessMachine::CursorVisible() const { return state_->cursor_visible; }
size_t HeadlessMachine::PendingEvents() const { return state_->queue.size(); }
void HeadlessMachine::TakeShotsAtHead() { state_->TakeShots(*this); }

// The picture comes from the shared graphics state, not from this object, so it shows whatever was
// drawn last, whichever machine is asked.
void HeadlessMachine::SaveSnapshot(const std::string& png_path) const { WriteScreenPng(png_path); }

bool HeadlessMachine::ResetMouse(int* button_count) {
  State& s = *state_;
  if (!s.options.mouse_present) {
    if (button_count) *button_count = 0;
    return false;
  }
  if (button_count) *button_count = 2;
  // A reset hides the cursor and centres the pointer at 320, 240, but the button state and the
  // queue stay as they are.
  s.cursor_visible = false;
  s.mouse.x = gfx::kScreenWidth / 2;
  s.mouse.y = gfx::kScreenHeight / 2;
  return true;
}

void HeadlessMachine::SetCursorVisible(bool visible) { state_->cursor_visible = visible; }

MouseReading HeadlessMachine::PollMouse() {
  State& s = *state_;
  // Shots go first, so they show the screen as it was before the next event reaches the program.
  s.TakeShots(*this);
  if (s.options.mouse_present && !s.queue.empty() && s.queue.front().kind == Event::Kind::Mouse) {
    // A press is a change from buttons up, so a poll reports them up before one takes it: a wait
    // for a click polls for the release first, and must not swallow the scripted press there.
    if (s.queue.front().buttons != 0 && s.mouse.buttons == 0 && !s.idle_up_reported) {
      // The press stays queued. From buttons up, `click 10 20` takes three polls: up at the old
      // place, buttons 1 at 10 20, then buttons 0 there. This extra poll moves neither the clock
      // nor the idle count.
      s.idle_up_reported = true;
      return s.mouse;
    }
    // Cleared on each event taken, so the next press again needs a report of buttons up before it.
    s.idle_up_reported = false;
    s.Apply(s.queue.front());
    s.queue.pop_front();
    s.idle_polls = 0;
    s.Log("wait mouse -> " + std::to_string(s.mouse.x) + " " + std::to_string(s.mouse.y) + " buttons " +
          std::to_string(s.mouse.buttons));
    return s.mouse;
  }
  // An idle poll costs one virtual millisecond, so a program that polls until a time is reached
  // does get there.
  ++s.milliseconds;
  if (++s.idle_polls >= kIdlePollLimit) {
    // Starts the count afresh, so a caller that catches the exception can queue more and poll on.
    s.idle_polls = 0;
    // Shots are already gone from the head, so a front event that is not a key is a mouse event,
    // and that gets this far only when no mouse is present.
    s.Log(s.queue.empty()                             ? "script ran out: the program waits for the mouse"
          : s.queue.front().kind == Event::Kind::Key ? "script stuck: the program waits for the mouse, the script has a key next"
                                                      : "script stuck: the program waits for the mouse, and there is none (--no-mouse)");
    throw ScriptExhausted{};
  }
  if (!s.options.mouse_present) return MouseReading{};
  s.idle_up_reported = s.mouse.buttons == 0;
  return s.mouse;
}

// Mouse events passed on the way to the key are applied without a transcript line, and later polls
// see only their final state: a click queued before a key is never seen as a press.
int HeadlessMachine::ReadKey() {
  State& s = *state_;
  for (;;) {
    // Inside the loop, so that a shot between two mouse events is taken in its place.
    s.TakeShots(*this);
    if (s.queue.empty()) break;
    const Event e = s.queue.front();
    s.queue.pop_front();
    s.idle_polls = 0;
    if (e.kind == Event::Kind::Mouse) {
      if (s.options.mouse_present) s.Apply(e);
      continue;
    }
    s.Log("wait key -> " + DescribeKey(e.key));
    return e.key;
  }
  // No grace as in PollMouse: a blocking read cannot return without a key, so it gives up at once.
  s.Log("script ran out: the program waits for a key");
  throw ScriptExhausted{};
}

void HeadlessMachine::Sound(int frequency_hz, int milliseconds) {
  state_->tones.push_back({frequency_hz, milliseconds});
  // Returns at once and moves the clock instead of waiting. Clamping before the cast keeps a
  // negative length from wrapping to a huge unsigned step; the tone is still recorded as given.
  state_->milliseconds += static_cast<uint64_t>(std::max(0, milliseconds));
  state_->Log("tone " + std::to_string(frequency_hz) + " Hz " + std::to_string(milliseconds) + " ms");
}

// The surface is the framebuffer; presenting has nothing to copy.
void HeadlessMachine::Present() {}

DateRec HeadlessMachine::Date() { return state_->options.today; }
uint32_t HeadlessMachine::Seed() { return state_->options.seed; }
uint64_t HeadlessMachine::Milliseconds() { return state_->milliseconds; }

// The previous machine is read before SetMachine replaces it. It is never null, since
// CurrentMachine falls back to the default one.
HeadlessScope::HeadlessScope(HeadlessMachine::Options options)
    : machine_(std::move(options)), previous_(&CurrentMachine()) {
  gfx::ResetGraphicsForTest();
  SetMachine(&machine_);
}

// Runs before machine_ is destroyed, so the installed pointer does not outlive it. Nested scopes
// must end in reverse order.
HeadlessScope::~HeadlessScope() { SetMachine(previous_); }

}  // namespace platform
