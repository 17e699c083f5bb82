#include "tests/support/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace gsk::test {
namespace {

constexpr int kStreams[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
// Where the test's own streams wait meanwhile, clear of the numbers the kit opens first.
constexpr int kAside = 100;

}  // namespace

WithoutStandardStreams::WithoutStandardStreams() {
  for (const int stream : kStreams) {
    ours_.emplace_back(::fcntl(stream, F_DUPFD_CLOEXEC, kAside));
    ::close(stream);
  }
}

WithoutStandardStreams::~WithoutStandardStreams() {
  for (const int stream : kStreams) ::dup2(ours_[stream].get(), stream);
}

std::vector<std::filesystem::path> standardStreamsOf(os::ProcessId process) {
  std::vector<std::filesystem::path> streams;
  for (const int stream : kStreams) {
    std::error_code closed;
    const std::string link = "/proc/" + std::to_string(process) + "/fd/" + std::to_string(stream);
    streams.push_back(std::filesystem::read_symlink(link, closed));
  }
  return streams;
}

}  // namespace gsk::test
