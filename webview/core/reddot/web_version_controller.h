#pragma once

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/base/crypto.h"
#include "common/base/json.h"
#include "webview/core/reddot/bulletin.h"

namespace gsk::glasswing {

/** Remembers which bulletins are online, which of them the player has opened and read, and the last
 *  popup versions. All but the first outlasts a restart, in two enciphered files. Plugin thread. */
class WebVersionController {
 public:
  static WebVersionController& instance();

  /** Reads the files in `folder`. */
  WebVersionController(std::filesystem::path folder, crypto::AesCipher cipher);

  /** Takes the service's list. */
  void UpdateOnlineBulletins(const std::string& type, const std::vector<Bulletin>& online);
  /** Takes the list that the board is showing, which makes them opened. */
  void SyncOnlineBulletins(const std::string& type, const std::vector<Bulletin>& online);
  void MarkBulletinRead(const std::string& type, const Bulletin& bulletin);
  void SetPopupVersion(const std::string& key, int64_t version);

  /** {"list":[cid,...]} of the online bulletins that are read; empty if none were reported. */
  std::string GetReadBulletinList(const std::string& type) const;
  /** With `untilRead` an opened bulletin keeps its dot until it is read. */
  bool NeedRedDot(const std::string& type, bool untilRead) const;
  bool NeedPopup(const std::string& type, const std::string& key, int64_t version) const;

  void FlushLocalBulletinToDisk() const;
  void FlushPopupVersionToDisk() const;

 private:
  struct LocalBulletin : Bulletin {
    bool isRead = false;
    bool isOpened = false;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE(LocalBulletin, cid, version, needRedDot, needPopup, isRead,
                                   isOpened)
  };
  /** Most recently touched first. */
  using History = std::list<LocalBulletin>;
  struct Place {
    History* history;
    History::iterator record;
  };
  struct StateFile;

  static const StateFile kHistoryFile;
  static const StateFile kPopupFile;

  /** The bulletin's record, brought up to date and to the front of the type's history. */
  LocalBulletin& touch(const std::string& type, const Bulletin& bulletin);
  LocalBulletin& AddLocalBulletin(const std::string& type, const LocalBulletin& record);
  bool has(const Bulletin& bulletin, bool LocalBulletin::*mark) const;

  void ParseFromDisk();
  /** False if `take` ended the loading. */
  bool readState(const StateFile& file, bool (WebVersionController::*take)(const Json&));
  bool takeHistories(const Json& content);
  bool takePopupVersions(const Json& content);
  void writeState(const StateFile& file, const Json& content) const;

  const std::filesystem::path folder_;
  const crypto::AesCipher cipher_;
  std::map<std::string, std::vector<Bulletin>> online_;
  std::map<std::string, History> histories_;
  std::unordered_map<std::string, Place> index_;
  std::map<std::string, int64_t> popupVersions_;
};

}  // namespace gsk::glasswing
