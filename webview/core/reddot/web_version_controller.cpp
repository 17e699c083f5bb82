#include "webview/core/reddot/web_version_controller.h"

#include <algorithm>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/signed_file.h"
#include "platform/os/files.h"
#include "platform/os/module.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {
namespace {

constexpr size_t kMostRecordsPerType = 500;

/** The event-log library's folder; in the host, which does not load it, Glasswing's own. */
std::filesystem::path EventLogFolder() {
  return os::loadedLibraryFolder("zururovazodoz").value_or(os::moduleFolder());
}

}  // namespace

/** Its name, and what each log line calls it. */
struct WebVersionController::StateFile {
  const char* name;
  const char* opening;
  const char* decoding;
  const char* parsing;
  const char* deleting;
};

const WebVersionController::StateFile WebVersionController::kHistoryFile{
    "localBulletin", "cid file", "cid maps", "cid map", "cid map file"};
const WebVersionController::StateFile WebVersionController::kPopupFile{
    "popupVersion", "popup file", "popup", "popup version", "popup file"};

WebVersionController& WebVersionController::instance() {
  static Immortal<WebVersionController> controller(
      EventLogFolder() / "WebviewConfig",
      configCipher(ConfigFamily::Webview, Settings::instance()));
  return *controller;
}

WebVersionController::WebVersionController(std::filesystem::path folder, crypto::AesCipher cipher)
    : folder_(std::move(folder)), cipher_(std::move(cipher)) {
  ParseFromDisk();
}

void WebVersionController::UpdateOnlineBulletins(const std::string& type,
                                                 const std::vector<Bulletin>& online) {
  online_[type] = online;
  for (const Bulletin& bulletin : online) touch(type, bulletin);
}

void WebVersionController::SyncOnlineBulletins(const std::string& type,
                                               const std::vector<Bulletin>& online) {
  online_[type] = online;
  for (const Bulletin& bulletin : online) touch(type, bulletin).isOpened = true;
}

void WebVersionController::MarkBulletinRead(const std::string& type, const Bulletin& bulletin) {
  const bool known = index_.contains(bulletin.cid);
  LocalBulletin& record = touch(type, bulletin);
  record.isRead = true;
  if (!known) record.isOpened = true;
}

void WebVersionController::SetPopupVersion(const std::string& key, int64_t version) {
  popupVersions_[key] = version;
}

WebVersionController::LocalBulletin& WebVersionController::touch(const std::string& type,
                                                                 const Bulletin& bulletin) {
  const auto found = index_.find(bulletin.cid);
  if (found == index_.end()) return AddLocalBulletin(type, {bulletin});

  Place& place = found->second;
  History& history = histories_[type];
  history.splice(history.begin(), *place.history, place.record);
  place.history = &history;

  LocalBulletin& record = *place.record;
  record.needRedDot = bulletin.needRedDot;
  record.needPopup = bulletin.needPopup;
  if (record.version < bulletin.version) {
    record.version = bulletin.version;
    record.isRead = false;
  }
  return record;
}

WebVersionController::LocalBulletin& WebVersionController::AddLocalBulletin(
    const std::string& type, const LocalBulletin& record) {
  History& history = histories_[type];
  history.push_front(record);
  index_[record.cid] = {&history, history.begin()};
  while (history.size() > kMostRecordsPerType) {
    index_.erase(history.back().cid);
    history.pop_back();
  }
  return history.front();
}

bool WebVersionController::has(const Bulletin& bulletin, bool LocalBulletin::*mark) const {
  const auto found = index_.find(bulletin.cid);
  return found != index_.end() && (*found->second.record).*mark;
}

std::string WebVersionController::GetReadBulletinList(const std::string& type) const {
  const auto online = online_.find(type);
  if (online == online_.end()) return {};
  Json list = Json::array();
  for (const Bulletin& bulletin : online->second) {
    if (has(bulletin, &LocalBulletin::isRead)) list.push_back(bulletin.cid);
  }
  return compactJson({{"list", list}});
}

bool WebVersionController::NeedRedDot(const std::string& type, bool untilRead) const {
  const auto online = online_.find(type);
  const auto clearedBy = untilRead ? &LocalBulletin::isRead : &LocalBulletin::isOpened;
  return online == online_.end() || std::ranges::any_of(online->second, [&](const Bulletin& b) {
           return b.needRedDot && !has(b, clearedBy);
         });
}

bool WebVersionController::NeedPopup(const std::string& type, const std::string& key,
                                     int64_t version) const {
  const auto stored = popupVersions_.find(key);
  if (stored == popupVersions_.end() ? version != 0 : version > stored->second) return true;
  const auto online = online_.find(type);
  return online != online_.end() && std::ranges::any_of(online->second, [&](const Bulletin& b) {
           return b.needPopup && !has(b, &LocalBulletin::isOpened);
         });
}

void WebVersionController::FlushLocalBulletinToDisk() const {
  writeState(kHistoryFile, histories_);
}

void WebVersionController::FlushPopupVersionToDisk() const {
  writeState(kPopupFile, popupVersions_);
}

void WebVersionController::writeState(const StateFile& file, const Json& content) const {
  const auto bytes = cipher_.encrypt(compactJson(content));
  if (!bytes || !os::replaceFile(folder_ / file.name, *bytes)) {
    LOG_ERROR("May be file operation failed {}.", (folder_ / file.name).string());
  }
}

void WebVersionController::ParseFromDisk() {
  // Without a key in the settings sound files would look damaged, and be deleted.
  if (!cipher_.encrypt("{}")) return;
  if (readState(kHistoryFile, &WebVersionController::takeHistories)) {
    readState(kPopupFile, &WebVersionController::takePopupVersions);
  }
}

bool WebVersionController::readState(const StateFile& file,
                                     bool (WebVersionController::*take)(const Json&)) {
  const std::filesystem::path path = folder_ / file.name;
  const auto bytes = os::readFile(path);
  if (!bytes) {
    LOG_ERROR("Can not open {} {}", file.opening, path.string());
    return true;
  }
  try {
    const std::string text = cipher_.decrypt(*bytes).value_or("");
    if (!text.empty()) return (this->*take)(parseStrictly(text));
    LOG_ERROR("Can not decode {}. Something error. Delete the file", file.decoding);
  } catch (const std::exception& error) {
    LOG_ERROR("Can not parse {} {}", file.parsing, error.what());
  }
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) LOG_ERROR("Can not delete {} {}.", file.deleting, error.message());
  return true;
}

bool WebVersionController::takeHistories(const Json& content) {
  for (const auto& [type, records] : content.items()) {
    if (!records.is_array()) {
      LOG_ERROR("Something error. cid list is not an array");
      return false;
    }
    History& history = histories_[type];
    for (const Json& element : records) {
      const auto record = element.get<LocalBulletin>();
      if (index_.contains(record.cid)) continue;
      index_[record.cid] = {&history, history.insert(history.end(), record)};
    }
  }
  return true;
}

bool WebVersionController::takePopupVersions(const Json& content) {
  for (const auto& [key, version] : content.items()) SetPopupVersion(key, version.get<int64_t>());
  return true;
}

}  // namespace gsk::glasswing
