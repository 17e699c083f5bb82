#include "platform/skin/archive.h"

#include <utility>

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QIcon>
#include <QResource>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "platform/os/files.h"
#include "platform/os/module.h"
#include "platform/skin/zip_reader.h"

namespace gsk::skin {
namespace {

Files readSkin() {
  QFile embedded(":/embedded/skin.zip");
  embedded.open(QFile::ReadOnly);
  Files files = readZip(embedded.readAll().toStdString(), "").value_or(Files{});

  const auto local = os::readFile(os::moduleFolder() / "skin.zip");
  if (!local) return files;
  auto replacements = readZip(*local, Settings::instance().key("skin_password").value_or(""));
  if (!replacements) {
    LOG_ERROR("skin.zip is damaged or has another password; using the built-in skin");
    return files;
  }
  replacements->merge(files);
  return *replacements;
}

/** One folder in version 1 of Qt's binary resource format. Style sheets and forms name images by
 *  path, and this gives the archive's files a path without writing them to disk. */
QByteArray asResource(const Files& files) {
  constexpr quint16 kFolder = 2;
  constexpr int kHeaderSize = 20;

  std::multimap<uint, const Files::value_type*> byHash;
  for (const auto& file : files) byHash.emplace(qt_hash(QString::fromStdString(file.first)), &file);

  QByteArray tree, names, data, header;
  QDataStream toTree(&tree, QIODevice::WriteOnly);
  QDataStream toNames(&names, QIODevice::WriteOnly);
  QDataStream toData(&data, QIODevice::WriteOnly);
  toTree << 0 << kFolder << static_cast<quint32>(files.size()) << 1;
  for (const auto& [hash, file] : byHash) {
    toTree << names.size() << quint16{0} << quint16{QLocale::AnyCountry} << quint16{QLocale::C}
           << data.size();
    const QString name = QString::fromStdString(file->first);
    toNames << static_cast<quint16>(name.size()) << hash;
    for (const QChar unit : name) toNames << unit;
    toData.writeBytes(file->second.data(), file->second.size());
  }
  QDataStream(&header, QIODevice::WriteOnly)
      << 1 << kHeaderSize << kHeaderSize + tree.size() << kHeaderSize + tree.size() + data.size();
  return "qres" + header + tree + data + names;
}

}  // namespace

void mountArchive() {
  static bool mounted = false;
  if (std::exchange(mounted, true)) return;

  const Files files = readSkin();
  static const Immortal<QByteArray> resource(asResource(files));
  QResource::registerResource(reinterpret_cast<const uchar*>(resource->constData()), "/skin");

  std::string styleSheet;
  for (const auto& [name, bytes] : files) {
    if (name.ends_with(".qss")) styleSheet += bytes;
  }
  qApp->setStyleSheet(QString::fromStdString(styleSheet));
  QApplication::setWindowIcon(QIcon(":/skin/app.png"));
}

}  // namespace gsk::skin
