#include "sandbox/stage/player.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>

#include "common/base/clock.h"
#include "common/base/json.h"
#include "platform/x11/connection.h"
#include "sandbox/stage/programs.h"
#include "sandbox/stage/screen.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {
namespace fs = std::filesystem;
namespace {

using namespace std::chrono_literals;

enum class Reach {
  Answered,
  /** Its UI thread does not answer. */
  Silent,
  /** Nothing listens at its socket: the process has gone, or it never listened. */
  Refused,
};

struct ProbeAnswer {
  Reach reach = Reach::Answered;
  Json matches = Json::array();
};

/** The matches in one process. */
ProbeAnswer askProbe(const fs::path& probe, const std::string& request) {
  const os::Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  sockaddr_un address{.sun_family = AF_UNIX};
  probe.native().copy(address.sun_path, sizeof address.sun_path - 1);
  if (::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // A socket that is gone by now went with its process.
    if (errno == ENOENT) return {};
    return {errno == EAGAIN ? Reach::Silent : Reach::Refused};
  }
  ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL);

  std::string reply;
  while (!reply.ends_with('\n')) {
    char block[16384];
    if (!os::waitReadable({&socket}, 10s)) return {Reach::Silent};
    const ssize_t count = ::recv(socket.get(), block, sizeof block, 0);
    if (count <= 0) return {Reach::Silent};
    reply.append(block, count);
  }
  auto matches = parseJson(reply);
  if (!matches) return {Reach::Silent};
  return {Reach::Answered, std::move(*matches)};
}

struct Survey {
  /** Bottom to top. */
  std::vector<Json> matches;
  /** The processes whose UI thread did not answer. */
  std::vector<std::string> silent;
  /** The processes that run and yet refuse their probe: they are no Qt processes, or could not
   *  listen. */
  std::vector<std::string> refusing;
};

/** What a survey that should have found nothing found instead. */
std::string leftOver(const Survey& found) {
  std::string what;
  for (const Json& match : found.matches) {
    what += fmt::format("; shown by process {} at {}", match["process"].get<int>(),
                        match["bounds"].dump());
  }
  for (const std::string& process : found.silent) {
    what += fmt::format("; process {} does not answer", process);
  }
  return what;
}

Survey survey(const fs::path& probes, const std::string& selector,
              const std::string& property = "") {
  const std::string request = compactJson({{"selector", selector}, {"property", property}}) + "\n";
  Survey found;
  for (const auto& probe : fs::directory_iterator(probes)) {
    const ProbeAnswer answer = askProbe(probe, request);
    const std::string process = probe.path().filename();
    if (answer.reach == Reach::Silent) found.silent.push_back(process);
    // The socket of a process that was killed stays behind.
    if (answer.reach == Reach::Refused && fs::exists(fs::path("/proc") / process)) {
      found.refusing.push_back(process);
    }
    for (Json match : answer.matches) {
      match["process"] = std::stoi(probe.path().filename());
      found.matches.push_back(std::move(match));
    }
  }
  if (found.matches.size() < 2) return found;

  // Pop-ups are not in the window manager's list, which puts them last.
  const x11::Connection x;
  const auto stack = x.numbers(x.root(), "_NET_CLIENT_LIST_STACKING");
  std::ranges::stable_sort(found.matches, {}, [&](const Json& match) {
    return std::ranges::find(stack, match["window"].get<uint32_t>()) - stack.begin();
  });
  return found;
}

void xdotool(std::vector<std::string> words) {
  words.insert(words.begin(), "xdotool");
  if (runProgram(words).exitCode != 0) throw StepFailure("xdotool " + words[1] + " failed");
}

void movePointer(int x, int y) {
  xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

/** Waits until `sample` has given the same value for `calm`, and returns that value. */
template <class Sample>
auto settled(const Sample& sample, std::chrono::milliseconds calm,
             std::chrono::milliseconds limit) {
  auto value = sample();
  Stopwatch unchanged;
  const auto isCalm = [&] {
    const bool longEnough = unchanged.elapsed() >= calm;
    if (auto next = sample(); next != value) {
      value = std::move(next);
      unchanged.restart();
      return false;
    }
    return longEnough;
  };
  waitUntil(isCalm, limit);
  return value;
}

}  // namespace

std::vector<Widget> Player::findAll(const std::string& selector) {
  std::vector<Widget> widgets;
  const x11::Connection x;
  for (const Json& match : survey(probeFolder_, selector).matches) {
    // The display knows where a window is; Qt may not have heard yet.
    const Json& bounds = match["bounds"];
    const auto corner = x.ask(xcb_translate_coordinates, xcb_translate_coordinates_reply,
                              match["window"].get<uint32_t>(), x.root(), bounds[0].get<int>(),
                              bounds[1].get<int>());
    if (!corner) continue;
    widgets.push_back({.process = match["process"],
                       .window = match["window"],
                       .bounds = {corner->dst_x, corner->dst_y, bounds[2], bounds[3]},
                       .text = match["text"],
                       .enabled = match["enabled"],
                       .checked = match["checked"],
                       .focused = match["focused"]});
  }
  return widgets;
}

std::optional<Widget> Player::find(const std::string& selector) {
  const auto widgets = findAll(selector);
  return widgets.empty() ? std::nullopt : std::optional(widgets.back());
}

Widget Player::await(const std::string& selector) {
  std::optional<Widget> widget;
  waitUntil([&] { return (widget = find(selector)).has_value(); });
  if (!widget)
    throw StepFailure(fmt::format("no widget {} among:\n{}", selector, describeWidgets()));
  return *widget;
}

void Player::awaitGone(const std::string& selector) {
  Survey found;
  const auto gone = [&] {
    found = survey(probeFolder_, selector);
    return found.silent.empty() && found.matches.empty();
  };
  // Which process keeps the wait going tells a window left behind from a program too busy to say.
  if (!waitUntil(gone)) {
    throw StepFailure("gave up waiting for " + selector + " to go" + leftOver(found));
  }
}

std::string Player::property(const std::string& selector, const std::string& name) {
  std::vector<Json> matches;
  sandbox::await(selector,
                 [&] { return !(matches = survey(probeFolder_, selector, name).matches).empty(); });
  return matches.back()["property"];
}

std::string Player::describeWidgets() {
  std::string list;
  const Survey found = survey(probeFolder_, ".QWidget");
  for (const Json& match : found.matches) {
    list += fmt::format("{:{}}{} .{} {} {}\n", "", 2 * match["depth"].get<int>(),
                        match["name"].get<std::string>(), match["class"].get<std::string>(),
                        match["bounds"].dump(), match["text"].dump());
  }
  for (const std::string& process : found.silent) {
    list += fmt::format("process {} does not answer\n", process);
  }
  for (const std::string& process : found.refusing) {
    list += fmt::format("process {} runs but refuses its probe\n", process);
  }
  return list;
}

Widget Player::awaitSteady(const std::string& selector) {
  sandbox::await(selector + " to be enabled", [&] { return await(selector).enabled; });
  settled([&] { return await(selector).bounds; }, 60ms, kPatience);
  return await(selector);
}

void Player::click(const std::string& selector) {
  hover(selector);
  xdotool({"click", "--delay", "0", "1"});
}

void Player::hover(const std::string& selector) {
  const Rect bounds = awaitSteady(selector).bounds;
  movePointer(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

void Player::clickAt(int x, int y) {
  movePointer(x, y);
  xdotool({"click", "--delay", "0", "1"});
}

void Player::drag(int fromX, int fromY, int toX, int toY) {
  movePointer(fromX, fromY);
  xdotool({"mousedown", "1"});
  movePointer((fromX + toX) / 2, (fromY + toY) / 2);
  movePointer(toX, toY);
  xdotool({"mouseup", "1"});
}

void Player::type(const std::string& selector, const std::string& text) {
  click(selector);
  sandbox::await(selector + " to take the focus", [&] { return await(selector).focused; });
  xdotool({"key", "ctrl+a", "BackSpace"});
  const bool hasKeys = std::ranges::all_of(text, [](char c) { return c >= ' '; });
  if (hasKeys) return xdotool({"type", "--delay", "2", "--", text});
  // Typing other characters means remapping a key for a moment, which a busy program misses.
  const Json request{{"selector", selector}, {"compose", text}};
  askProbe(probeFolder_ / std::to_string(await(selector).process), compactJson(request) + "\n");
}

void Player::press(const std::string& key) {
  xdotool({"key", key});
}

void Player::closeWindow(const std::string& selector) {
  x11::Connection().tellManager(await(selector).window, "_NET_CLOSE_WINDOW", {});
}

Colour Player::colourAt(int x, int y) {
  return ScreenImage::capture({x, y, 1, 1}).colourAt(0, 0);
}

void Player::screenshot(const fs::path& file) {
  settled([] { return ScreenImage::capture(); }, 350ms, 2500ms).savePng(file);
}

}  // namespace gsk::sandbox
