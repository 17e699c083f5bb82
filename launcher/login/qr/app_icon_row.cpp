#include "launcher/login/qr/app_icon_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/os/files.h"

namespace gsk::launcher {
namespace {

constexpr int kGap = 8;

}  // namespace

QPixmap LoadPicture(const std::filesystem::path& file) {
  QPixmap picture;
  picture.loadFromData(QByteArray::fromStdString(os::readFile(file).value_or("")));
  return picture;
}

void ShowAppIcons(QWidget& row, const std::vector<QrSession::AppIcon>& icons, int side) {
  qDeleteAll(row.findChildren<QLabel*>());
  delete row.layout();
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins({});
  layout->setSpacing(kGap);
  layout->setAlignment(Qt::AlignLeft);
  for (const auto& [app, file] : icons) {
    const QPixmap picture = LoadPicture(file);
    if (picture.isNull()) continue;
    auto* label = new QLabel;
    label->setPixmap(picture);
    label->setScaledContents(true);
    label->setFixedSize(side, side);
    label->setToolTip(QString::fromStdString(app.app_name).toHtmlEscaped());
    layout->addWidget(label);
  }
}

}  // namespace gsk::launcher
