#include "webview/core/fonts/simple_file_server.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <vector>

#include "common/base/guarded.h"
#include "platform/os/broken_pipe.h"
#include "platform/os/thread.h"
#include "webview/core/fonts/font_routes.h"

namespace gsk::glasswing {
namespace {

/** As many as the browser engine opens connections to one host. */
constexpr size_t kWorkers = 6;
/** Stopping waits for every connection, so none may idle for long. */
constexpr std::chrono::seconds kPatience(1);

/** The server's workers, as many as could be started. The library's own pool ends the process
 *  where one of its threads cannot start, which a low limit on the user's processes brings. */
class Workers final : public httplib::TaskQueue {
 public:
  explicit Workers(size_t wanted) {
    while (threads_.size() < wanted) {
      os::StartedThread started = os::startThread("gsk fonts", [this] { work(); });
      if (!started) {
        LOG_ERROR("the font server has {} of {} workers: {}", threads_.size(), wanted,
                  started.refusal);
        break;
      }
      threads_.push_back(std::move(started.thread));
    }
  }
  Workers(const Workers&) = delete;
  ~Workers() override { shutdown(); }

  void enqueue(std::function<void()> task) override {
    // With no worker the listening thread serves each connection itself, one at a time.
    if (threads_.empty()) return guarded(task);
    {
      const std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wakeup_.notify_one();
  }

  void shutdown() override {
    {
      const std::lock_guard lock(mutex_);
      ending_ = true;
    }
    wakeup_.notify_all();
    for (std::jthread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  void work() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wakeup_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      const std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      guarded(task);
    }
  }

  std::mutex mutex_;
  std::condition_variable wakeup_;
  std::deque<std::function<void()>> tasks_;
  bool ending_ = false;
  std::vector<std::jthread> threads_;
};

std::unique_ptr<httplib::Server> makeServer() {
  std::unique_ptr<httplib::Server> server;
  os::keepingBrokenPipeAction([&] { server = std::make_unique<httplib::Server>(); });
  server->new_task_queue = [] { return new Workers(kWorkers); };
  // The default options would let another process bind the same port.
  server->set_socket_options([](socket_t) {});
  server->set_keep_alive_max_count(1);
  server->set_keep_alive_timeout(kPatience.count());
  server->set_read_timeout(kPatience);
  server->set_payload_max_length(0);
  return server;
}

}  // namespace

SimpleFileServer::SimpleFileServer(std::filesystem::path fontFolder)
    : fontFolder_(std::move(fontFolder)) {}

SimpleFileServer::~SimpleFileServer() {
  stop();
}

std::optional<int> SimpleFileServer::start() {
  const std::lock_guard lock(mutex_);
  if (server_) {
    LOG_WARN("The SimpleFileServer is already running");
    return std::nullopt;
  }
  const Fonts fonts = scanFontDirectory(fontFolder_);
  auto server = makeServer();
  const int port = server->bind_to_any_port("127.0.0.1");
  if (port < 0) {
    LOG_ERROR("bind_to_any_port failed");
    return std::nullopt;
  }
  LOG_INFO("SimpleFileServer port: {}", port);
  for (const auto& [name, file] : fonts) LOG_INFO("Avaliable font: {}", name);
  setupRoutes(*server, fonts, port);

  server_ = std::move(server);
  ended_ = false;
  os::StartedThread serving = os::startThread("gsk font server", [this] { runServer(); });
  if (!serving) {
    LOG_ERROR("cannot start the SimpleFileServer's thread: {}", serving.refusal);
    server_.reset();
    return std::nullopt;
  }
  thread_ = std::move(serving.thread);
  return port;
}

void SimpleFileServer::runServer() {
  os::ignoreBrokenPipesOnThisThread();
  LOG_INFO("SimpleFileServer start");
  guarded([this] { server_->listen_after_bind(); });
  LOG_INFO("SimpleFileServer stop");
  ended_ = true;
}

void SimpleFileServer::stop() {
  const std::lock_guard lock(mutex_);
  if (!thread_.joinable()) return;
  // The library ignores a stop that comes before its loop has begun.
  while (!server_->is_running() && !ended_) std::this_thread::yield();
  server_->stop();
  thread_.join();
  server_.reset();
}

}  // namespace gsk::glasswing
