#include "platform/store/database.h"

#include <sqlite3.h>

#include "common/base/log.h"
#include "platform/os/files.h"

namespace gsk {
namespace {

constexpr int kBusyMilliseconds = 5000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLite's own handler backs off to 100 ms, which lets a busy writer starve the others.
int waitWhileBusy(void*, int attempts) {
  sqlite3_sleep(1);
  return attempts < kBusyMilliseconds;
}

// A null pointer would bind NULL.
const char* dataOf(std::string_view bytes) {
  return bytes.empty() ? "" : bytes.data();
}

int bind(sqlite3_stmt* statement, int position, const Database::Parameter& parameter) {
  if (const auto* text = std::get_if<std::string_view>(&parameter)) {
    return sqlite3_bind_text64(statement, position, dataOf(*text), text->size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }
  if (const auto* blob = std::get_if<Database::Blob>(&parameter)) {
    return sqlite3_bind_blob64(statement, position, dataOf(blob->bytes), blob->bytes.size(),
                               SQLITE_STATIC);
  }
  return sqlite3_bind_int64(statement, position, std::get<int64_t>(parameter));
}

Database::Row readRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    row.emplace_back(bytes ? bytes : "", sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

void Database::Close::operator()(sqlite3* connection) const {
  sqlite3_close(connection);
}

std::optional<Database> Database::open(const std::filesystem::path& file) {
  os::createFolders(file.parent_path());
  os::createPrivateFile(file);

  sqlite3* connection = nullptr;
  const int status = sqlite3_open_v2(file.c_str(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  Database database;
  database.connection_.reset(connection);
  if (status != SQLITE_OK) {
    LOG_ERROR("cannot open {}: {}", file.string(), sqlite3_errstr(status));
    return std::nullopt;
  }
  sqlite3_busy_handler(connection, waitWhileBusy, nullptr);
  return database;
}

std::optional<std::vector<Database::Row>> Database::query(
    std::string_view sql, const std::vector<Parameter>& parameters) const {
  sqlite3_stmt* prepared = nullptr;
  int status = sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()),
                                  &prepared, nullptr);
  const Statement statement(prepared, sqlite3_finalize);
  for (size_t index = 0; status == SQLITE_OK && index < parameters.size(); ++index) {
    status = bind(prepared, static_cast<int>(index + 1), parameters[index]);
  }

  std::vector<Row> rows;
  if (status == SQLITE_OK) {
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(readRow(prepared));
  }
  if (status != SQLITE_DONE) {
    LOG_ERROR("database error ({}) in: {}", sqlite3_errstr(status), sql);
    return std::nullopt;
  }
  return rows;
}

}  // namespace gsk
