#include <sys/socket.h>
#include <unistd.h>

#include "bench/figure.h"
#include "common/base/text.h"

namespace gsk::bench {
namespace {

double socketRoundTrip(Stage&) {
  int ends[2] = {-1, -1};
  ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends);
  char message[64] = {};
  if (::fork() == 0) {
    ::close(ends[0]);
    while (::recv(ends[1], message, sizeof message, 0) > 0) {
      ::send(ends[1], message, sizeof message, 0);
    }
    std::_Exit(0);
  }
  ::close(ends[1]);
  const os::Descriptor socket(ends[0]);
  return secondsPerCall([&] {
    ::send(socket.get(), message, sizeof message, 0);
    ::recv(socket.get(), message, sizeof message, 0);
  });
}

double bareWindow(Stage&) {
  std::optional<Companion> program;
  return secondsFor([&] {
    program.emplace(os::Command{.program = buildFolder() / "bin/gsk_bare_window"});
    program->awaitLine();
  });
}

enum class Drawing { Default, Software };

double bareWebView(Stage& stage, size_t view, Drawing drawing = Drawing::Default) {
  std::vector<std::string> words{buildFolder() / "bin/gsk_bare_web_view",
                                 stage.services().http() + "/pages/welcome.html"};
  if (drawing == Drawing::Software) words.emplace_back("software");
  const auto result = runProgram(std::move(words));
  return std::stod(split(result.output, '\n').at(view));
}

}  // namespace

const Baseline kFrame{"60 Hz frame", nullptr, 1.0 / 60};
const Baseline kCore{"one core", nullptr, 1.0};
const Baseline kSocketRoundTrip{"socket round trip", socketRoundTrip};
const Baseline kBareWindow{"bare Qt window", bareWindow};
const Baseline kBareWebView{"bare web view", [](Stage& stage) { return bareWebView(stage, 0); }};
const Baseline kBareWarmWebView{"bare web view, warm",
                                [](Stage& stage) { return bareWebView(stage, 1); }};
const Baseline kBareSoftwareWebView{"bare web view, software", [](Stage& stage) {
                                      return bareWebView(stage, 0, Drawing::Software);
                                    }};

}  // namespace gsk::bench
