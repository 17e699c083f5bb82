#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "gsk/wicket.h"
#include "sandbox/stage/demo_game.h"

// The sample game's use of libWicket. Every message is shown under the topic "launcher.<id>".
namespace sample {

/** Starts the launcher unless it is running. */
void startLauncher();
void stopLauncher();

/** Starts the launcher if need be and sends the text. */
void sendToLauncher(int id, const std::string& text = "");
/** The same for these members, with the window and the time added. */
void requestFromLauncher(int id, nlohmann::json members);

}  // namespace sample
