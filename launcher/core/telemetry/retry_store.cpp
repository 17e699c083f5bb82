#include "launcher/core/telemetry/retry_store.h"

#include <fmt/chrono.h>

#include <condition_variable>

#include "common/base/clock.h"
#include "common/base/guarded.h"
#include "common/base/log.h"
#include "launcher/core/telemetry/collector_records.h"
#include "launcher/core/util/stored_value.h"
#include "launcher/core/util/text.h"
#include "platform/os/thread.h"

namespace gsk::launcher {

struct RetryStore::Table {
  const char* name;
  const char* type;
  /** Whether its rows are event messages, which carry the date of their sending. */
  bool redated;
};

namespace {

std::string redated(const std::string& record) {
  const std::string now = fmt::format("{:%Y-%m-%d %H:%M:%S}", LocalTime(epochMilliseconds()));
  return RedateEventMessageJson(record, now).value_or(record);
}

void rest(std::chrono::milliseconds pause, const std::stop_token& stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, pause, [] { return false; });
}

}  // namespace

const RetryStore::Table RetryStore::kTables[] = {{"FailedLog", "LONGTEXT", false},
                                                 {"FailedSDKLineLog", "TEXT", true}};

bool RetryStore::open(const std::filesystem::path& file) {
  const std::lock_guard lock(mutex_);
  database_ = Database::open(file);
  if (!database_) return false;
  for (const Table& table : kTables) {
    database_->execute(
        fmt::format("create table if not exists {}( logvalue {})", table.name, table.type));
  }
  return true;
}

bool RetryStore::park(const std::string& record) {
  const auto stored = AesEncryptToHex(record);
  return stored && run("insert into FailedLog (logvalue) values (?)", {*stored});
}

void RetryStore::startRetrying(const Post& post, std::chrono::milliseconds pause) {
  // Without a key every row would be posted as an empty text, and then deleted.
  if (!AesEncryptToHex("")) return;
  for (const Table& table : kTables) {
    os::StartedThread started =
        os::startThread("retry records", [this, &table, post, pause](const std::stop_token& stop) {
          guarded([&] { drain(table, post, pause, stop); });
        });
    // The rows stay for a later start.
    if (!started) LOG_WARN("no thread to post the rows of {}: {}", table.name, started.refusal);
    if (started) threads_.push_back(std::move(started.thread));
  }
}

void RetryStore::close() {
  threads_.clear();
  const std::lock_guard lock(mutex_);
  database_.reset();
}

void RetryStore::drain(const Table& table, const Post& post, std::chrono::milliseconds pause,
                       const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    const auto rows = run(fmt::format("select logvalue from {} LIMIT 1", table.name));
    if (!rows || rows->empty()) return;
    const std::string& stored = rows->front().front();
    const std::string record = AesDecryptFromHex(stored);
    if (post(table.redated ? redated(record) : record, stop)) {
      run(fmt::format("DELETE FROM {} WHERE logvalue = ?", table.name), {stored});
    }
    rest(pause, stop);
  }
}

std::optional<std::vector<Database::Row>> RetryStore::run(
    std::string_view sql, const std::vector<Database::Parameter>& parameters) {
  const std::lock_guard lock(mutex_);
  return database_ ? database_->query(sql, parameters) : std::nullopt;
}

}  // namespace gsk::launcher
