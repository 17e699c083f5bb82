#include "gsk/wicket.h"

#include <mutex>

#include "common/base/guarded.h"
#include "common/base/immortal.h"
#include "common/base/library_start.h"
#include "common/base/text.h"
#include "launcher/core/records.h"
#include "launcher/wicket/game_end.h"
#include "platform/gamewindow/game_link.h"
#include "platform/x11/display_name.h"

namespace gsk::wicket {
namespace {

static_assert(WICKET_LONGEST_TEXT == ipc::kLongestText);

/** The highest that leaves a frame room for the longest text. */
constexpr int kHighestMessageId = 0x3FFF;

struct Library {
  Library() { log::toConsole("Wicket"); }

  /** Held for changes of these members only. */
  std::mutex mutex;
  std::shared_ptr<GameEnd> link;
  /** A start call is setting up a link outside the lock. */
  bool starting = false;
  /** Ready once the last link that was stopped has left the group, which the next awaits. */
  std::shared_future<void> lastEnded;
  /** Changes when a link ends, which silences the messages that it has posted. */
  std::atomic<unsigned> generation = 0;
};

Library& library() {
  static Immortal<Library> instance;
  return *instance;
}

GameEnd::OnMessage onGameThread(Wicket_Callback callback, unsigned generation) {
  return [callback, generation](ipc::NodeType node, ipc::LinkMessage message) {
    GameWindow_Post([=, message = std::move(message)] {
      if (!callback || generation != library().generation) return;
      callback(static_cast<int>(node), message.id, message.text.c_str());
    });
  };
}

/** Sets up a link outside the library's lock; none where it cannot. */
std::shared_ptr<GameEnd> startLink(const std::string& launch, const std::string& init,
                                   GameEnd::OnMessage onMessage,
                                   std::shared_future<void> previous) {
  // Castellan, and each launcher started again later, inherit the environment as it is now.
  startInGame();
  if (!x11::displayNamed()) {
    LOG_ERROR("there is no display to show the launcher's windows on");
    return nullptr;
  }
  auto link = std::make_shared<GameEnd>(init, std::move(onMessage), std::move(previous));
  return link->start(launch) ? link : nullptr;
}

int start(const std::string& launch, const std::string& init, Wicket_Callback callback) {
  if (launch.size() > ipc::LaunchBlock::kLongestText || init.size() > ipc::kLongestText) {
    return WICKET_BAD_ARGUMENT;
  }
  std::unique_lock lock(library().mutex);
  if (library().link || library().starting) return WICKET_ALREADY_STARTED;
  library().starting = true;
  const unsigned generation = library().generation;
  const std::shared_future<void> previous = library().lastEnded;
  lock.unlock();
  std::shared_ptr<GameEnd> link =
      startLink(launch, init, onGameThread(callback, generation), previous);
  lock.lock();
  library().starting = false;
  if (!link) return WICKET_FAILED;
  if (generation == library().generation) {
    library().link = std::move(link);
  } else {
    // Wicket_Stop came while it started.
    library().lastEnded = link->ended();
    link->stop();
  }
  return WICKET_OK;
}

/** A request is refused, not answered falsely later, if its result could not carry what the game
 *  needs back from it: a payment's order number, by which a paid order is told. */
bool answerCanEcho(int id, const std::string& text) {
  return id != WICKET_OPEN_PAY || launcher::PayResultsCanCarryOrderNumber(text, ipc::kLongestText);
}

int send(int id, std::string text) {
  std::unique_lock lock(library().mutex);
  const std::shared_ptr<GameEnd> link = library().link;
  lock.unlock();
  if (!link) return WICKET_NOT_STARTED;
  if (id < 0 || id > kHighestMessageId || text.size() > ipc::kLongestText ||
      !answerCanEcho(id, text)) {
    return WICKET_BAD_ARGUMENT;
  }
  return link->send({static_cast<PBMessage::MsgID>(id), std::move(text)}) ? WICKET_OK
                                                                          : WICKET_FAILED;
}

// The link's own thread tells the launcher to quit and leaves the group.
void stop() {
  std::unique_lock lock(library().mutex);
  ++library().generation;
  const std::shared_ptr<GameEnd> link = std::exchange(library().link, nullptr);
  if (link) library().lastEnded = link->ended();
  lock.unlock();
  if (link) link->stop();
}

std::string validText(const char* text) {
  return toValidUtf8(textOf(text));
}

}  // namespace
}  // namespace gsk::wicket

using namespace gsk;
using namespace gsk::wicket;

int Wicket_Start(const char* launchJson, const char* initJson, Wicket_Callback onMessage) {
  return guarded([&] { return start(textOf(launchJson), validText(initJson), onMessage); },
                 WICKET_FAILED);
}

int Wicket_Send(int messageId, const char* json) {
  return guarded([&] { return send(messageId, validText(json)); }, WICKET_FAILED);
}

void Wicket_Stop() {
  guarded([] { stop(); });
}
