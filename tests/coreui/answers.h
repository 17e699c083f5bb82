#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/account/store_layout.h"
#include "common/base/settings.h"
#include "platform/store/store.h"
#include "sandbox/stage/plain_game.h"
#include "sandbox/stage/programs.h"

namespace gsk::test {

using sandbox::Inbox;

/** What the callbacks were given, as "tag:value". */
inline Inbox<std::string> answers;

template <char kTag>
void onCode(int code) {
  answers.put(std::string{kTag, ':'} + std::to_string(code));
}

template <char kTag>
void onMessage(const char* msgType, const char* msgData) {
  answers.put(std::string{kTag, ':'} + msgType + " " + msgData);
}

/** A store as the library that keeps it would open it, with the key that the kit ships. */
inline std::optional<Store> openStore(const std::filesystem::path& folder, const StoreId& store) {
  Settings shipped;
  shipped.overlay(sandbox::buildFolder() / "kit/gsk.ini");
  return Store::open(folder, store.id, shipped.key(store.keySetting).value_or(""));
}

}  // namespace gsk::test
