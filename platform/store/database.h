#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace gsk {

/** One SQLite file. Values always travel as bound parameters. Any thread; a statement waits a few
 *  seconds for another process's write. */
class Database {
 public:
  /** A parameter that is bytes and not text. */
  struct Blob {
    std::string_view bytes;
  };
  using Parameter = std::variant<int64_t, std::string_view, Blob>;
  /** Every column as bytes: a number in decimal, NULL as empty. */
  using Row = std::vector<std::string>;

  /** Opens the file, creating it for its owner alone if it is missing. */
  static std::optional<Database> open(const std::filesystem::path& file);

  /** Runs one statement and returns its rows; none, and a log line, if it fails. */
  std::optional<std::vector<Row>> query(std::string_view sql,
                                        const std::vector<Parameter>& parameters = {}) const;
  bool execute(std::string_view sql, const std::vector<Parameter>& parameters = {}) const {
    return query(sql, parameters).has_value();
  }

 private:
  struct Close {
    void operator()(sqlite3* connection) const;
  };

  std::unique_ptr<sqlite3, Close> connection_;
};

}  // namespace gsk
