#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace httplib {
class Server;
}

namespace gsk::glasswing {

/** Serves the fonts in one folder to the library's pages, on the loopback address. Any thread. */
class SimpleFileServer {
 public:
  explicit SimpleFileServer(std::filesystem::path fontFolder);
  ~SimpleFileServer();

  /** Scans the folder and returns the port, which takes connections from then on. None if no port
   *  can be had or the server runs already. */
  std::optional<int> start();
  /** Waits for the server's threads to end. */
  void stop();

 private:
  void runServer();

  const std::filesystem::path fontFolder_;
  std::mutex mutex_;
  std::unique_ptr<httplib::Server> server_;
  std::jthread thread_;
  std::atomic<bool> ended_ = false;
};

}  // namespace gsk::glasswing
