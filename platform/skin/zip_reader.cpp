#include "platform/skin/zip_reader.h"

#include <unzip.h>

#include <algorithm>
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

/** The ZIP format's traditional cipher. */
void decipher(std::string& bytes, const std::string& password) {
  constexpr size_t kSaltSize = 12;
  const z_crc_t* table = get_crc_table();
  uint32_t keys[] = {0x12345678, 0x23456789, 0x34567890};
  const auto absorb = [&](uint8_t byte) {
    keys[0] = table[(keys[0] ^ byte) & 0xff] ^ (keys[0] >> 8);
    keys[1] = (keys[1] + (keys[0] & 0xff)) * 134775813 + 1;
    keys[2] = table[(keys[2] ^ (keys[1] >> 24)) & 0xff] ^ (keys[2] >> 8);
  };
  for (const char byte : password) absorb(byte);
  for (char& byte : bytes) {
    const uint32_t word = (keys[2] & 0xffff) | 2;
    byte ^= static_cast<char>(word * (word ^ 1) >> 8);
    absorb(byte);
  }
  bytes.erase(0, kSaltSize);
}

std::string inflated(std::string& packed, size_t size) {
  std::string bytes(size, '\0');
  z_stream stream{.next_in = reinterpret_cast<Bytef*>(packed.data()),
                  .avail_in = static_cast<uInt>(packed.size()),
                  .next_out = reinterpret_cast<Bytef*>(bytes.data()),
                  .avail_out = static_cast<uInt>(size)};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return bytes;
}

bool readEntry(unzFile zip, const std::string& password, Files& files) {
  unz_file_info info{};
  std::array<char, 512> path{};
  if (unzGetCurrentFileInfo(zip, &info, path.data(), path.size() - 1, nullptr, 0, nullptr, 0)) {
    return false;
  }
  const std::string name = std::filesystem::path(path.data()).filename();
  if (name.empty()) return true;  // a folder
  if (std::max(info.compressed_size, info.uncompressed_size) > kLargestFile) return false;

  // Read as stored, because distributions build minizip without its deciphering.
  std::string bytes(info.compressed_size, '\0');
  if (unzOpenCurrentFile2(zip, nullptr, nullptr, true) != UNZ_OK) return false;
  unzReadCurrentFile(zip, bytes.data(), bytes.size());
  unzCloseCurrentFile(zip);
  if (info.flag & kEncryptedFlag) decipher(bytes, password);
  if (info.compression_method == Z_DEFLATED) bytes = inflated(bytes, info.uncompressed_size);

  // The checksum is also what exposes a wrong password.
  if (crc32(0, reinterpret_cast<Bytef*>(bytes.data()), bytes.size()) != info.crc) return false;
  files[name] = std::move(bytes);
  return true;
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
