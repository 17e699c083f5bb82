#pragma once

#include <filesystem>
#include <vector>

#include "platform/os/descriptor.h"
#include "platform/os/process.h"

namespace gsk::test {

/** Closes this process's standard streams, as a game started without them has them, and gives
 *  them back at its end, so that the test's report is seen. */
class WithoutStandardStreams {
 public:
  WithoutStandardStreams();
  WithoutStandardStreams(const WithoutStandardStreams&) = delete;
  ~WithoutStandardStreams();

 private:
  std::vector<os::Descriptor> ours_;
};

/** What a process has as its standard input, output and error; empty for one that is closed. */
std::vector<std::filesystem::path> standardStreamsOf(os::ProcessId process);

}  // namespace gsk::test
