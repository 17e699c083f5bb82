#include "launcher/core/util/ini_file.h"

#include "common/base/text.h"
#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

constexpr size_t kShortestLine = 3;

std::string sectionName(std::string_view header) {
  const std::string_view rest = trim(header).substr(1);
  return std::string(rest.substr(0, rest.size() - 1));
}

void readEntry(std::string_view line, CIniFile::Section& section) {
  const auto runs = split(line, '=');
  if (!runs.empty()) section[runs[0]] = runs.size() > 1 && runs[1] != "\r" ? runs[1] : "";
}

}  // namespace

CIniFile::CIniFile(std::filesystem::path path) : path_(std::move(path)) {
  Load();
}

void CIniFile::Load() {
  const std::string text = replaceAll(os::readFile(path_).value_or(""), "\r\n", "\n");
  Section* current = nullptr;
  for (const std::string& line : split(text, '\n')) {
    if (line.size() < kShortestLine || line.starts_with("//")) continue;
    if (line.starts_with('[')) {
      current = &GetSection(sectionName(line));
      current->clear();
    } else if (current) {
      readEntry(line, *current);
    } else {
      strayLine_ = true;
    }
  }
}

void CIniFile::Write() const {
  if (path_.empty()) return;
  std::string text;
  for (const auto& [name, section] : sections_) {
    if (!section.empty()) text.append("[").append(name).append("]\r\n");
    for (const auto& [key, value] : section) {
      text.append(key).append("=").append(value).append("\r\n");
    }
  }
  os::replaceFile(path_, text);
}

}  // namespace gsk::launcher
