#include "launcher/wicket/state/launcher_life.h"

#include <algorithm>

#include "common/base/log.h"

namespace gsk::wicket {
namespace {

using enum PBMessage::MsgID;

constexpr unsigned kAllNodes = 1u << static_cast<unsigned>(ipc::NodeType::Sdk) |
                               1u << static_cast<unsigned>(ipc::NodeType::AntiAddiction) |
                               1u << static_cast<unsigned>(ipc::NodeType::UserInfo);

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

/** The launcher and its process in the stages that have one. */
struct Present {
  LauncherLife::Launcher launcher;
  os::ProcessId process;
};

std::optional<Present> presentIn(const LauncherLife::Stage& stage) {
  return std::visit(Overloaded{[](const LauncherLife::Greeting& s) {
                                 return std::optional(Present{s.launcher, s.process});
                               },
                               [](const LauncherLife::Serving& s) {
                                 return std::optional(Present{s.launcher, s.process});
                               },
                               [](const LauncherLife::Ending& s) {
                                 return std::optional(Present{s.launcher, s.process});
                               },
                               [](const LauncherLife::AwaitingHeir& s) {
                                 return std::optional(Present{s.launcher, s.process});
                               },
                               [](const auto&) { return std::optional<Present>(); }},
                    stage);
}

/** The give-up that a trial launcher was started after, if this stage has one. */
std::optional<LauncherLife::GiveUp> trialIn(const LauncherLife::Stage& stage) {
  if (const auto* starting = std::get_if<LauncherLife::Starting>(&stage)) return starting->trial;
  if (const auto* greeting = std::get_if<LauncherLife::Greeting>(&stage)) return greeting->trial;
  if (const auto* givenUp = std::get_if<LauncherLife::GivenUp>(&stage)) return givenUp->why;
  return std::nullopt;
}

}  // namespace

LauncherLife::Decisions LauncherLife::on(const Event& event) {
  return std::visit(
      Overloaded{
          [&](const Linked&) { return linked(); }, [&](const LinkFailed&) { return linkFailed(); },
          [&](const Requested& e) { return requested(e); },
          [&](const Started& e) { return started(e); },
          [&](const StartFailed&) { return startFailed(); },
          [&](const Greeted& e) { return greeted(e); }, [&](const Next&) { return next(); },
          [&](const Sent& e) { return sent(e); }, [&](const Answered& e) { return answered(e); },
          [&](const BroughtForward& e) { return broughtForward(e); },
          [&](const Replayed& e) { return replayed(e); }, [&](const Ended& e) { return ended(e); },
          [&](const Restarted& e) { return restarted(e); },
          [&](const HeirNotComing& e) { return heirNotComing(e); },
          [&](const Tick& e) { return tick(e); }},
      event);
}

std::optional<LauncherLife::Clock::time_point> LauncherLife::nextTick() const {
  const auto* greeting = std::get_if<Greeting>(&stage_);
  return greeting ? std::optional(greeting->since + greetingBound_) : std::nullopt;
}

std::optional<os::ProcessId> LauncherLife::present() const {
  const std::optional<Present> present = presentIn(stage_);
  return present ? std::optional(present->process) : std::nullopt;
}

bool LauncherLife::wantsHeir(os::ProcessId dead) const {
  const std::optional<Present> present = presentIn(stage_);
  if (!present || present->process != dead || trialIn(stage_)) return false;
  if (std::holds_alternative<AwaitingHeir>(stage_)) return true;
  if (const auto* ending = std::get_if<Ending>(&stage_); ending && ending->why != EndReason::Lost) {
    return false;
  }
  return unserved_ + (owed() ? 1 : 0) < kMostUnserved;
}

std::optional<std::string> LauncherLife::refusal(PBMessage::MsgID id) const {
  if (std::holds_alternative<Unlinked>(stage_)) {
    return fmt::format("there is no link to the launcher; message {} is refused",
                       static_cast<int>(id));
  }
  const std::optional<GiveUp> trial = trialIn(stage_);
  if (!trial) return std::nullopt;
  if (*trial == GiveUp::OutOfTime) {
    return fmt::format(
        "no launcher has served since one ended without greeting in time; message {} is refused",
        static_cast<int>(id));
  }
  return fmt::format("no launcher has served since {} in a row ended first; message {} is refused",
                     kMostUnserved, static_cast<int>(id));
}

LauncherLife::Launcher LauncherLife::launcherOf(os::ProcessId process) const {
  const auto found = launchers_.find(process);
  return found == launchers_.end() ? 0 : found->second;
}

bool LauncherLife::owed() const {
  return !outbox_.empty() || !openRequests_.empty();
}

bool LauncherLife::owesAnswers() const {
  return !openRequests_.empty() ||
         std::ranges::any_of(outbox_, [](auto& held) { return UnservedReply(held).has_value(); });
}

LauncherLife::Decisions LauncherLife::linked() {
  if (!std::holds_alternative<Linking>(stage_)) return {};
  // The first launcher starts owing nothing: it fetches the game's login type once it is up.
  stage_ = Starting{};
  return {};
}

LauncherLife::Decisions LauncherLife::linkFailed() {
  stage_ = Unlinked{};
  Decisions decisions;
  std::vector<OpenRequests::Ended> ended;
  for (const ipc::LinkMessage& request : outbox_) {
    if (auto reply = UnservedReply(request)) ended.push_back({std::move(*reply), 0});
  }
  outbox_.clear();
  filter(std::move(ended), decisions);
  return decisions;
}

LauncherLife::Decisions LauncherLife::requested(const Requested& event) {
  if (std::holds_alternative<Unlinked>(stage_) || trialIn(stage_)) {
    Decisions refused{.accepted = false};
    // Each refused request tries one more launcher.
    if (const auto* givenUp = std::get_if<GivenUp>(&stage_)) {
      stage_ = Starting{.trial = givenUp->why};
    }
    return refused;
  }
  storedResults_.asked(event.message);
  outbox_.push_back(event.message);
  if (!std::holds_alternative<Idle>(stage_)) return {};
  stage_ = Starting{};
  return {};
}

LauncherLife::Decisions LauncherLife::started(const Started& event) {
  auto* starting = std::get_if<Starting>(&stage_);
  if (!starting) return {.end = event.process};
  const Starting was = *starting;
  launchers_[event.process] = ++launches_;
  stage_ = Greeting{launches_, event.process, event.at, was.trial};
  if (was.greeting && was.greeting->first == event.process) {
    return greeted({event.process, was.greeting->second});
  }
  return {};
}

LauncherLife::Decisions LauncherLife::startFailed() {
  const auto* starting = std::get_if<Starting>(&stage_);
  if (!starting) return {};
  if (starting->trial) {
    stage_ = GivenUp{*starting->trial};
    return {};
  }
  if (!owed()) {
    stage_ = Idle{};
    return {};
  }
  return endedUnserved(false);
}

LauncherLife::Decisions LauncherLife::greeted(const Greeted& event) {
  if (auto* starting = std::get_if<Starting>(&stage_)) {
    // From a launcher just started, before its start was told.
    starting->greeting.emplace(event.process, event.node);
    return {};
  }
  if (const auto* greeting = std::get_if<Greeting>(&stage_);
      greeting && greeting->process == event.process) {
    // One that greets owing no answer has served; one that owes one serves by answering.
    if (!owesAnswers()) served();
    stage_ = Serving{greeting->launcher, event.process, event.node};
  } else if (auto* serving = std::get_if<Serving>(&stage_);
             serving && serving->process == event.process) {
    serving->node = event.node;
    serving->owesInit = true;
  }
  return {.deliver = true};
}

LauncherLife::Decisions LauncherLife::next() {
  auto* serving = std::get_if<Serving>(&stage_);
  if (!serving) return {};
  Outgoing out{serving->node, serving->launcher, serving->process, {}};
  if (std::exchange(serving->owesInit, false)) {
    out.message = {PB_MSG_PLATFORM_SDK_INIT, initText_};
    out.answersGreeting = true;
    return {.send = std::move(out)};
  }
  if (outbox_.empty()) return {};
  out.message = std::move(outbox_.front());
  outbox_.pop_front();
  if (out.message.id == PB_MSG_PLATFORM_SDK_QUIT) {
    stage_ = Ending{serving->launcher, serving->process, EndReason::Quit};
  }
  return {.send = std::move(out)};
}

// A launcher that had ended, or was ending, by the end of the send never read the message: it goes
// back to the head of the queue, for the heir or for a launcher started for it. Unless the launcher
// said that it only brought the request's window forward: then it read it, and whichever of its
// note and its end came first settles the request.
LauncherLife::Decisions LauncherLife::sent(const Sent& event) {
  const std::optional<Present> present = presentIn(stage_);
  const bool toPresent = present && present->launcher == event.to;
  const auto* ending = std::get_if<Ending>(&stage_);
  const bool takesMessages =
      std::holds_alternative<Serving>(stage_) || (ending && ending->why == EndReason::Quit);
  const bool broughtForward = std::ranges::any_of(earlyNotes_, [&](const auto& early) {
    return early.first == event.to && early.second.request == static_cast<int>(event.message.id) &&
           early.second.digest == launcher::RequestDigest(event.message.text);
  });
  if ((event.taken && toPresent && takesMessages) || broughtForward) {
    openRequests_.handed(event.message, event.to);
    storedResults_.handed(event.message, event.to);
    // A note that names none of its requests yet waits for the next send.
    std::erase_if(earlyNotes_, [&](const auto& early) {
      return early.first == event.to && forgetBroughtForward(early.second, early.first);
    });
    if (event.taken || !toPresent) return {};
  } else {
    LOG_WARN("launcher {} is gone before message {}; it waits for the next launcher",
             present && toPresent ? present->process : 0, static_cast<int>(event.message.id));
    // The next launcher's greeting is answered with an init message of its own.
    if (!event.answersGreeting) outbox_.push_front(event.message);
  }
  // It takes no more messages; its end follows.
  if (toPresent && takesMessages)
    stage_ = Ending{present->launcher, present->process, EndReason::Lost};
  return {};
}

LauncherLife::Decisions LauncherLife::answered(const Answered& event) {
  const Launcher from = launcherOf(event.from);
  if (!storedResults_.admits(event.message, from)) return {};
  if (openRequests_.answered(event.message, from) && present() == event.from) served();
  return {.deliver = true};
}

LauncherLife::Decisions LauncherLife::broughtForward(const BroughtForward& event) {
  const Launcher from = launcherOf(event.from);
  if (forgetBroughtForward(event.note, from)) return {};
  // A note that names none of its requests waits for the send that is under way, which only the
  // present launcher can have.
  if (const std::optional<Present> present = presentIn(stage_);
      present && present->launcher == from) {
    earlyNotes_.emplace_back(from, event.note);
  }
  return {};
}

// The request gets no answer: it is neither ended by a replay nor answered by a stored result.
bool LauncherLife::forgetBroughtForward(const launcher::BroughtForwardNote& note, Launcher from) {
  const std::optional<ipc::LinkMessage> request = openRequests_.broughtForward(note, from);
  if (!request) return false;
  storedResults_.withdrawn(*request, from);
  // It has served, as one that answers does.
  if (const std::optional<Present> present = presentIn(stage_);
      present && present->launcher == from) {
    served();
  }
  return true;
}

LauncherLife::Decisions LauncherLife::replayed(const Replayed& event) {
  const Launcher by = launcherOf(event.from);
  unsigned& reached = replayNotes_[{by, event.note.count}];
  reached |= 1u << static_cast<unsigned>(event.node);
  if (reached != kAllNodes) return {};
  // The notes before this one are out of date, even where one of them was lost on its way.
  std::erase_if(replayNotes_, [&](const auto& entry) {
    return entry.first.first == by && entry.first.second <= event.note.count;
  });
  Decisions decisions;
  filter(openRequests_.replayed(by, event.note.holds), decisions);
  return decisions;
}

LauncherLife::Decisions LauncherLife::ended(const Ended& event) {
  const std::optional<Present> present = presentIn(stage_);
  if (!present || present->process != event.process ||
      std::holds_alternative<AwaitingHeir>(stage_)) {
    return {};
  }
  // Mail of its own may still be under way, but no send to it is.
  std::erase_if(earlyNotes_, [&](const auto& early) { return early.first == present->launcher; });
  const auto* ending = std::get_if<Ending>(&stage_);
  const bool outOfTime = (ending && ending->why == EndReason::NoGreeting) ||
                         (std::holds_alternative<Greeting>(stage_) &&
                          event.exit == ipc::LauncherExit::DisplayUnanswered);
  if (const std::optional<GiveUp> trial = trialIn(stage_)) {
    stage_ = GivenUp{outOfTime ? GiveUp::OutOfTime : *trial};
    return {};
  }
  if (outOfTime) return giveUp(GiveUp::OutOfTime);
  if (ending && ending->why == EndReason::Quit) {
    // What it left open waits for the launcher that the next request brings.
    stage_ = Idle{};
    return outbox_.empty() ? Decisions{} : startIfOwed();
  }
  if (owed()) return endedUnserved(event.heirMayCome);
  if (event.heirMayCome) {
    stage_ = AwaitingHeir{present->launcher, present->process};
    return {};
  }
  stage_ = Idle{};
  return {};
}

LauncherLife::Decisions LauncherLife::endedUnserved(bool heirMayCome) {
  const std::optional<Present> present = presentIn(stage_);
  if (++unserved_ >= kMostUnserved) return giveUp(GiveUp::Unserved);
  if (heirMayCome && present) {
    stage_ = AwaitingHeir{present->launcher, present->process};
    return {};
  }
  stage_ = Starting{};
  return {};
}

LauncherLife::Decisions LauncherLife::restarted(const Restarted& event) {
  const auto* awaiting = std::get_if<AwaitingHeir>(&stage_);
  if (!awaiting || awaiting->process != event.dead) return {.end = event.heir};
  launchers_[event.heir] = ++launches_;
  stage_ = Greeting{launches_, event.heir, event.at, std::nullopt};
  return {.keepHeir = true};
}

LauncherLife::Decisions LauncherLife::heirNotComing(const HeirNotComing& event) {
  const auto* awaiting = std::get_if<AwaitingHeir>(&stage_);
  if (!awaiting || awaiting->process != event.dead) return {};
  return startIfOwed();
}

LauncherLife::Decisions LauncherLife::tick(const Tick& event) {
  const auto* greeting = std::get_if<Greeting>(&stage_);
  if (!greeting || event.now - greeting->since < greetingBound_) return {};
  LOG_ERROR("launcher {} has not greeted within {} s; it is ended", greeting->process,
            std::chrono::duration_cast<std::chrono::seconds>(greetingBound_).count());
  const os::ProcessId process = greeting->process;
  stage_ = Ending{greeting->launcher, process, EndReason::NoGreeting};
  return {.end = process};
}

LauncherLife::Decisions LauncherLife::startIfOwed() {
  if (!owed()) {
    stage_ = Idle{};
    return {};
  }
  stage_ = Starting{};
  return {};
}

// Those held and those left open are answered with their failure, and later requests refused.
LauncherLife::Decisions LauncherLife::giveUp(GiveUp why) {
  std::vector<OpenRequests::Ended> ended = openRequests_.endAll();
  const size_t held = outbox_.size() + ended.size();
  if (why == GiveUp::OutOfTime) {
    LOG_ERROR(
        "a launcher ended without greeting, its display silent or its greeting late; the {} "
        "requests held are answered with failure and later ones refused until a launcher greets",
        held);
  } else {
    LOG_ERROR(
        "{} launchers in a row ended without serving; the {} requests held are answered "
        "with failure and later ones refused until a launcher greets",
        unserved_, held);
  }
  for (const ipc::LinkMessage& request : outbox_) {
    if (auto reply = UnservedReply(request)) ended.push_back({std::move(*reply), 0});
  }
  outbox_.clear();
  stage_ = GivenUp{why};
  Decisions decisions;
  filter(std::move(ended), decisions);
  return decisions;
}

void LauncherLife::filter(std::vector<OpenRequests::Ended> ended, Decisions& into) {
  for (auto& [reply, handedTo] : ended) {
    if (storedResults_.admits(reply.message, handedTo)) into.fail.push_back(std::move(reply));
  }
}

}  // namespace gsk::wicket
