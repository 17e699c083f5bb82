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

  std::mutex mutex;
  std::unique_ptr<GameEnd> link;
  /** Changes when a link ends, which silences the messages that it has posted. */
  std::atomic<unsigned> generation = 0;
};

Library& library() {
  static Immortal<Library> instance;
  return *instance;
}

GameEnd::OnMessage onGameThread(Wicket_Callback callback) {
  return [callback, generation = library().generation.load()](ipc::NodeType node,
                                                              ipc::LinkMessage message) {
    GameWindow_Post([=, message = std::move(message)] {
      if (!callback || generation != library().generation) return;
      callback(static_cast<int>(node), message.id, message.text.c_str());
    });
  };
}

int start(const std::string& launch, const std::string& init, Wicket_Callback callback) {
  const std::lock_guard lock(library().mutex);
  if (library().link) return WICKET_ALREADY_STARTED;
  if (launch.size() > ipc::LaunchBlock::kLongestText || init.size() > ipc::kLongestText) {
    return WICKET_BAD_ARGUMENT;
  }
  // Castellan, and each launcher started again later, inherit the environment as it is now.
  startInGame();
  if (!x11::displayNamed()) {
    LOG_ERROR("there is no display to show the launcher's windows on");
    return WICKET_FAILED;
  }
  auto link = std::make_unique<GameEnd>(init, onGameThread(callback));
  if (!link->start(launch)) return WICKET_FAILED;
  library().link = std::move(link);
  return WICKET_OK;
}

/** A request is refused, not answered falsely later, if its result could not carry what the game
 *  needs back from it: a payment's order number, by which a paid order is told. */
bool answerCanEcho(int id, const std::string& text) {
  return id != WICKET_OPEN_PAY || launcher::PayResultsCanCarryOrderNumber(text, ipc::kLongestText);
}

int send(int id, std::string text) {
  const std::lock_guard lock(library().mutex);
  if (!library().link) return WICKET_NOT_STARTED;
  if (id < 0 || id > kHighestMessageId || text.size() > ipc::kLongestText ||
      !answerCanEcho(id, text)) {
    return WICKET_BAD_ARGUMENT;
  }
  return library().link->send({static_cast<PBMessage::MsgID>(id), std::move(text)}) ? WICKET_OK
                                                                                    : WICKET_FAILED;
}

void stop() {
  const std::lock_guard lock(library().mutex);
  ++library().generation;
  library().link.reset();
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
