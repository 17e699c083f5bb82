#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/database.h"

namespace gsk::launcher {

/** Keeps, enciphered, the records that no collector took. Any thread. */
class RetryStore {
 public:
  /** True when a collector took the record. */
  using Post = std::function<bool(const std::string& record, const std::stop_token& stop)>;

  /** Opens the file or creates it. False, and a log line, if that fails. */
  bool open(const std::filesystem::path& file);

  /** False if the record could not be kept. */
  bool park(const std::string& record);

  /** Posts what earlier runs left, one row after each pause, until the tables are empty. */
  void startRetrying(const Post& post, std::chrono::milliseconds pause = std::chrono::seconds(1));

  /** Ends the retries, waits for them and closes the file. */
  void close();

 private:
  struct Table;
  static const Table kTables[2];

  void drain(const Table& table, const Post& post, std::chrono::milliseconds pause,
             const std::stop_token& stop);
  std::optional<std::vector<Database::Row>> run(
      std::string_view sql, const std::vector<Database::Parameter>& parameters = {});

  std::mutex mutex_;
  std::optional<Database> database_;
  std::vector<std::jthread> threads_;
};

}  // namespace gsk::launcher
