#include "sandbox/stage/screen.h"

#include <png.h>

#include "platform/os/files.h"
#include "platform/x11/connection.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {

ScreenImage ScreenImage::capture(Rect area) {
  const x11::Connection x;
  const auto screen = x.ask(xcb_get_geometry, xcb_get_geometry_reply, x.root());
  if (screen && area.width == 0) area = {0, 0, screen->width, screen->height};
  const auto image = x.ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(),
                           area.x, area.y, area.width, area.height, ~0U);
  if (!image) throw StepFailure("cannot read the screen");
  return {area.width, area.height,
          std::string(reinterpret_cast<const char*>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()))};
}

Colour ScreenImage::colourAt(int x, int y) const {
  const auto* pixel = reinterpret_cast<const unsigned char*>(&pixels.at((y * width + x) * 4));
  return {pixel[2], pixel[1], pixel[0]};
}

void ScreenImage::savePng(const std::filesystem::path& file) const {
  std::string colours;
  for (size_t at = 0; at < pixels.size(); at += 4) colours.append(pixels, at, 3);
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(width),
                  .height = static_cast<png_uint_32>(height),
                  .format = PNG_FORMAT_BGR};
  os::createFolders(file.parent_path());
  if (!png_image_write_to_file(&image, file.c_str(), 0, colours.data(), 0, nullptr)) {
    throw StepFailure("cannot write " + file.string());
  }
}

std::vector<ShownWindow> shownWindows() {
  const x11::Connection x;
  std::vector<ShownWindow> shown;
  for (const uint32_t window : x.numbers(x.root(), "_NET_CLIENT_LIST")) {
    const auto attributes =
        x.ask(xcb_get_window_attributes, xcb_get_window_attributes_reply, window);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const std::vector<uint32_t> process = x.numbers(window, "_NET_WM_PID");
    shown.push_back({window, process.empty() ? 0 : static_cast<os::ProcessId>(process.front())});
  }
  return shown;
}

}  // namespace gsk::sandbox
