// The members' server: the fixed routes, the checks every request passes, and the table work
// done under the season directory's lock.
//
//   GET  /          the pool page of the open week; members' picks of a game shown once it locks
//   GET  /m/TOKEN   a member's picks of the open week, as one form
//   POST /m/TOKEN   the form saved into the member's pick table, or a pool format's form into its table
//
// Requests work at once inside one hold of the season directory's lock (SeasonTurns), a member's
// requests one after another; saves ready at the same moment are put in place together
// (GroupCommit).
// Anything else is 404. A token of no member counts against its address: after 20 in a minute,
// every member request from it is 429 until the minute has passed.
#pragma once
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace gvn_serve {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8135;  // 0: any free port
  // How long a request waits for the season directory before answering 503.
  std::chrono::milliseconds lock_wait{2000};
  std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  // Binds the address; false when it cannot. Then port() is the port bound.
  bool Bind();
  int port() const;
  // Serves until Stop (from any thread).
  void Run();
  void Stop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace gvn_serve
