#include "webview/core/upload/zip_writer.h"

#include <fmt/chrono.h>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/base/log.h"
#include "platform/os/files.h"

namespace gsk::glasswing {
namespace fs = std::filesystem;
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr uint32_t kEndRecordSignature = 0x06054b50;
constexpr uint16_t kFormatVersion = 20;
constexpr uint16_t kMethodDeflate = 8;
constexpr uint64_t kLargestSize = std::numeric_limits<uint32_t>::max();
constexpr size_t kMostEntries = std::numeric_limits<uint16_t>::max();

void require(bool condition, const char* problem) {
  if (!condition) throw std::runtime_error(problem);
}

/** Little-endian fields. */
struct Record {
  Record& u16(uint64_t value) {
    bytes += {static_cast<char>(value), static_cast<char>(value >> 8)};
    return *this;
  }
  Record& u32(uint64_t value) { return u16(value).u16(value >> 16); }
  Record& text(std::string_view value) {
    bytes += value;
    return *this;
  }

  std::string bytes;
};

struct DosStamp {
  int time;
  int date;
};

/** A time outside the years 1980 to 2107 becomes the nearest one inside. */
DosStamp stampOf(const fs::path& file) {
  using namespace std::chrono;
  std::error_code error;
  const auto written = fs::last_write_time(file, error);
  const auto when = error ? system_clock::now() : file_clock::to_sys(written);
  const std::tm local = fmt::localtime(system_clock::to_time_t(when));

  const int year = local.tm_year + 1900 - 1980;
  if (year < 0) return {0, 1 << 5 | 1};
  if (year > 127) return {23 << 11 | 59 << 5 | 29, 127 << 9 | 12 << 5 | 31};
  return {local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2,
          year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday};
}

std::string rawDeflate(std::string_view input) {
  constexpr int kRawWindowBits = -15;
  constexpr int kMemoryLevel = 8;
  z_stream stream{};
  require(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                       Z_DEFAULT_STRATEGY) == Z_OK,
          "deflateInit2 failed");
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> release(&stream, deflateEnd);
  stream.next_in = reinterpret_cast<const Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());

  std::string output;
  output.reserve(std::max<size_t>(input.size() / 2, 128));
  std::array<char, 16384> window;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = reinterpret_cast<Bytef*>(window.data());
    stream.avail_out = window.size();
    status = deflate(&stream, Z_FINISH);
    require(status != Z_STREAM_ERROR, "deflate failed");
    output.append(window.data(), window.size() - stream.avail_out);
  }
  return output;
}

class ZipWriter {
 public:
  explicit ZipWriter(const fs::path& archive) : file_(std::fopen(archive.c_str(), "wb")) {
    require(file_ != nullptr, "Cannot open output file");
    os::keepFromChildren(file_.get());
  }

  void add(const std::string& name, std::string_view content, DosStamp stamp) {
    require(directory_.size() < kMostEntries, "Too many files (ZIP32 only)");
    const uint64_t offset = position();
    const std::string packed = rawDeflate(content);
    require(packed.size() <= kLargestSize, "File too large (ZIP32 only)");

    // What the local and the central header have in common.
    Record fields;
    fields.u16(kFormatVersion).u16(0).u16(kMethodDeflate).u16(stamp.time).u16(stamp.date);
    fields.u32(crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size()));
    fields.u32(packed.size()).u32(content.size()).u16(name.size()).u16(0);

    write(Record().u32(kLocalHeaderSignature).text(fields.bytes).bytes, "Write failed");
    write(name, "Write filename failed");
    write(packed, "Write compressed data failed");

    CentralEntry& entry = directory_.emplace_back(Record(), name);
    entry.header.u32(kCentralHeaderSignature).u16(kFormatVersion).text(fields.bytes);
    entry.header.u16(0).u16(0).u16(0).u32(0).u32(offset);  // comment length, disk, attributes
  }

  void finish() {
    const uint64_t start = position();
    for (const CentralEntry& entry : directory_) {
      write(entry.header.bytes, "Write failed");
      write(entry.name, "Write central filename failed");
    }
    Record end;
    end.u32(kEndRecordSignature).u16(0).u16(0).u16(directory_.size()).u16(directory_.size());
    end.u32(position() - start).u32(start).u16(0);
    write(end.bytes, "Write failed");
    require(std::fclose(file_.release()) == 0, "Write failed");
  }

 private:
  /** A central header and the name that follows it. */
  struct CentralEntry {
    Record header;
    std::string name;
  };

  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  uint64_t position() const {
    require(written_ <= kLargestSize, "Archive too large (ZIP64 required)");
    return written_;
  }

  void write(std::string_view bytes, const char* problem) {
    require(std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size(), problem);
    written_ += bytes.size();
  }

  std::unique_ptr<std::FILE, Closer> file_;
  uint64_t written_ = 0;
  std::vector<CentralEntry> directory_;
};

void pack(const fs::path& source, const fs::path& archive) {
  require(fs::is_directory(source), "src not directory");
  ZipWriter writer(archive);
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    // A log may be rotated away at any moment, so a file's own errors only leave it out.
    std::error_code gone;
    if (!fs::is_regular_file(entry.symlink_status(gone))) continue;
    const auto size = entry.file_size(gone);
    require(gone || size <= kLargestSize, "File too large (ZIP32 only)");

    if (const auto content = os::readFile(entry.path())) {
      writer.add(entry.path().lexically_relative(source).generic_string(), *content,
                 stampOf(entry.path()));
    } else {
      std::fprintf(stderr, "Warning: cannot read file: %s\n", entry.path().c_str());
    }
  }
  writer.finish();
}

}  // namespace

bool zipDirectory(const fs::path& source, const fs::path& archive) {
  try {
    pack(source, archive);
    return true;
  } catch (const std::exception& error) {
    LOG_ERROR("cannot pack {}: {}", source.string(), error.what());
    return false;
  }
}

}  // namespace gsk::glasswing
