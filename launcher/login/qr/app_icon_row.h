#pragma once

#include <filesystem>
#include <vector>

#include <QPixmap>

#include "launcher/login/qr/qr_session.h"

class QWidget;

namespace gsk::launcher {

/** A picture from the cache folder, whatever its name ends in; null if it is missing. */
QPixmap LoadPicture(const std::filesystem::path& file);

/** Replaces what the row holds with the icons that arrived, `side` pixels wide and high. */
void ShowAppIcons(QWidget& row, const std::vector<QrSession::AppIcon>& icons, int side);

}  // namespace gsk::launcher
