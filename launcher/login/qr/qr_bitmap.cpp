#include "launcher/login/qr/qr_bitmap.h"

#include <fmt/core.h>

#include <memory>
#include <random>

#include <qrencode.h>

#include "common/base/clock.h"
#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

constexpr int kPixelsPerModule = 5;
constexpr int kBytesPerPixel = 3;
constexpr int kRowAlignment = 4;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelOffset = 54;
constexpr int kNameNumbers = 10000;

void appendLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::string pixelsOf(const QRcode& symbol) {
  constexpr int kModuleBytes = kPixelsPerModule * kBytesPerPixel;
  std::string pixels;
  for (int y = 0; y < symbol.width; ++y) {
    std::string row;
    for (int x = 0; x < symbol.width; ++x) {
      const bool dark = symbol.data[y * symbol.width + x] & 1;
      row.append(kModuleBytes, dark ? '\x00' : '\xFF');
    }
    while (row.size() % kRowAlignment != 0) row += '\xFF';
    for (int i = 0; i < kPixelsPerModule; ++i) pixels += row;
  }
  return pixels;
}

std::string bitmapOf(const QRcode& symbol) {
  const int side = symbol.width * kPixelsPerModule;
  const std::string pixels = pixelsOf(symbol);
  std::string file = "BM";
  appendLittleEndian(file, kPixelOffset + pixels.size(), 4);
  appendLittleEndian(file, 0, 4);
  appendLittleEndian(file, kPixelOffset, 4);
  appendLittleEndian(file, kInfoHeaderSize, 4);
  appendLittleEndian(file, side, 4);
  appendLittleEndian(file, -side, 4);  // negative: the rows run from the top
  appendLittleEndian(file, 1, 2);      // planes
  appendLittleEndian(file, 8 * kBytesPerPixel, 2);
  file.resize(kPixelOffset, '\0');  // no compression, resolution or palette
  return file + pixels;
}

}  // namespace

QrBitmapFile WriteQrBitmap(const std::string& text, const std::filesystem::path& folder) {
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
  if (!symbol) return {.error = "QRcode_encodeString failed"};

  const auto path =
      folder / fmt::format("{}{}.bmp", epochMilliseconds(), std::random_device()() % kNameNumbers);
  if (folder.empty() || !os::replaceFile(path, bitmapOf(*symbol))) {
    return {.error = "Unable to open file"};
  }
  return {.path = path};
}

}  // namespace gsk::launcher
