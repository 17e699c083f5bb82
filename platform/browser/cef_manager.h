#pragma once

#include <filesystem>

class QWebEngineProfile;

namespace gsk::browser {

/** The process's browser engine. It starts with the first browser control. UI thread. */
class CefManager {
 public:
  static CefManager& GetInstance();

  /** Whether the runtime folder lies beside the program. If not, tells the player, and the program
   *  should end. Needs the application object. */
  static bool PrepareRuntimePath();

  /** Chooses the engine's switches and where it keeps its cache and cookies; with an empty path it
   *  keeps nothing. Call it before the application object exists. */
  void Initialize(std::filesystem::path cachePath);

  /** Writes out what the engine keeps, and waits a while for it to reach the disk. Call it when
   *  every browser control is gone. */
  void Shutdown();

  QWebEngineProfile& profile();

 private:
  std::filesystem::path cachePath_;
  QWebEngineProfile* profile_ = nullptr;
};

}  // namespace gsk::browser
