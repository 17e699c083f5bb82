#pragma once

#include <string>

namespace gsk::test {

/** A local display that accepts connections into its queue and never reads them, as a hung X
 *  server does. */
class SilentDisplay {
 public:
  SilentDisplay();
  SilentDisplay(const SilentDisplay&) = delete;
  ~SilentDisplay();

  /** ":N" */
  std::string name() const { return ":" + std::to_string(number_); }
  int number() const { return number_; }

 private:
  bool listenAt(int number);

  int socket_ = -1;
  int number_ = 0;
  std::string path_;
};

}  // namespace gsk::test
