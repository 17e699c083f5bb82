#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace gsk::launcher {

/** An INI file in the launcher's own dialect: only "//" starts a comment, blanks count, and a value
 *  ends at the next "=". */
class CIniFile {
 public:
  using Section = std::map<std::string, std::string>;

  /** Loads the file; one that cannot be read gives an empty document. */
  explicit CIniFile(std::filesystem::path path);

  /** Replaces the file, for its owner alone, with the sections and keys in ascending order. */
  void Write() const;

  /** Created empty when missing. */
  Section& GetSection(const std::string& name) { return sections_[name]; }

  const std::filesystem::path& path() const { return path_; }
  /** Whether it has a section and no line before the first. */
  bool regular() const { return !sections_.empty() && !strayLine_; }

 private:
  void Load();

  std::filesystem::path path_;
  std::map<std::string, Section> sections_;
  bool strayLine_ = false;
};

}  // namespace gsk::launcher
