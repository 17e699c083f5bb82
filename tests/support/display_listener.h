#pragma once

#include <string>

namespace gsk::test {

/** A connection to the local socket of the display with this number; -1 where none answers. */
int connectToServer(const std::string& number);

/** The sockets of a display number that no server has, listening, for a server of a test's own:
 *  its local socket and its port on loopback TCP. */
class DisplayListener {
 public:
  DisplayListener();
  DisplayListener(const DisplayListener&) = delete;
  ~DisplayListener();

  int number() const { return number_; }
  int local() const { return local_; }
  int tcp() const { return tcp_; }

 private:
  bool listenAt(int number);

  int local_ = -1;
  int tcp_ = -1;
  int number_ = 0;
  std::string path_;
};

}  // namespace gsk::test
