#include "platform/skin/zip_reader.h"

#include <unzip.h>

#include <array>
#include <filesystem>
#include <memory>

namespace gsk::skin {
namespace {

constexpr size_t kLargestFile = 32 * 1024 * 1024;
constexpr uLong kEncryptedFlag = 1;

struct Cursor {
  std::string_view bytes;
  size_t position = 0;
};

uLong readFrom(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& cursor = *static_cast<Cursor*>(stream);
  const size_t count = cursor.bytes.copy(static_cast<char*>(buffer), size, cursor.position);
  cursor.position += count;
  return count;
}

long seekIn(voidpf, voidpf stream, uLong offset, int origin) {
  auto& cursor = *static_cast<Cursor*>(stream);
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) offset += cursor.position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) offset += cursor.bytes.size();
  if (offset > cursor.bytes.size()) return -1;
  cursor.position = offset;
  return 0;
}

zlib_filefunc_def functionsFor(Cursor& cursor) {
  return {
      .zopen_file = [](voidpf opaque, const char*, int) { return opaque; },
      .zread_file = readFrom,
      .ztell_file = [](voidpf, voidpf at) -> long { return static_cast<Cursor*>(at)->position; },
      .zseek_file = seekIn,
      .zclose_file = [](voidpf, voidpf) { return 0; },
      .zerror_file = [](voidpf, voidpf) { return 0; },
      .opaque = &cursor,
  };
}

bool readEntry(unzFile zip, const std::string& password, Files& files) {
  unz_file_info info{};
  std::array<char, 512> path{};
  if (unzGetCurrentFileInfo(zip, &info, path.data(), path.size() - 1, nullptr, 0, nullptr, 0)) {
    return false;
  }
  const std::string name = std::filesystem::path(path.data()).filename();
  if (name.empty()) return true;  // a folder
  if (info.uncompressed_size > kLargestFile) return false;

  const char* key = info.flag & kEncryptedFlag ? password.c_str() : nullptr;
  if (unzOpenCurrentFilePassword(zip, key) != UNZ_OK) return false;
  std::string& bytes = files[name];
  bytes.resize(info.uncompressed_size);
  const int count = unzReadCurrentFile(zip, bytes.data(), bytes.size());
  // Closing compares the checksum, which is what exposes a wrong password.
  return unzCloseCurrentFile(zip) == UNZ_OK && count == static_cast<int>(bytes.size());
}

}  // namespace

std::optional<Files> readZip(std::string_view archive, const std::string& password) {
  Cursor cursor{archive};
  zlib_filefunc_def functions = functionsFor(cursor);
  const std::unique_ptr<void, int (*)(unzFile)> zip(unzOpen2("", &functions), unzClose);
  if (!zip) return std::nullopt;

  Files files;
  int status = unzGoToFirstFile(zip.get());
  for (; status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
    if (!readEntry(zip.get(), password, files)) return std::nullopt;
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) return std::nullopt;
  return files;
}

}  // namespace gsk::skin
