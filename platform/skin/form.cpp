#include "platform/skin/form.h"

#include <map>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QUiLoader>

#include "common/base/immortal.h"
#include "common/base/log.h"
#include "platform/skin/archive.h"
#include "platform/skin/loading_control.h"

namespace gsk::skin {
namespace {

using Factories = std::map<QString, std::function<QWidget*(QWidget*)>>;

Factories& factories() {
  static Immortal<Factories> all(
      Factories{{"Loading", [](QWidget* parent) { return new CLoadingUI(parent); }}});
  return *all;
}

class FormLoader : public QUiLoader {
 public:
  FormLoader() { setTranslationEnabled(false); }

  QWidget* createWidget(const QString& tag, QWidget* parent, const QString& name) override {
    const auto factory = factories().find(tag);
    QWidget* widget = factory != factories().end() ? factory->second(parent)
                                                   : QUiLoader::createWidget(tag, parent, name);
    if (widget) widget->setObjectName(name);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setTextFormat(Qt::PlainText);
    return widget;
  }
};

/** A new loader would load every Designer plug-in installed on the player's machine. */
FormLoader* newLoaderWithoutPlugins() {
  const QStringList paths = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  auto* loader = new FormLoader;
  QCoreApplication::setLibraryPaths(paths);
  loader->setParent(QCoreApplication::instance());
  return loader;
}

}  // namespace

QWidget* loadForm(const char* skinFile, QWidget* parent) {
  mountArchive();
  static FormLoader* const loader = newLoaderWithoutPlugins();
  QFile file(QStringLiteral(":/skin/") + skinFile);
  if (QWidget* form = file.open(QFile::ReadOnly) ? loader->load(&file, parent) : nullptr) {
    return form;
  }
  LOG_ERROR("the skin has no usable {}", skinFile);
  return new QWidget(parent);
}

void registerControl(const QString& tag, std::function<QWidget*(QWidget*)> create) {
  factories()[tag] = std::move(create);
}

void adoptStandIn(QWidget& form, const char* name, QWidget* standIn) {
  LOG_ERROR("the skin of {} lacks the control {}", form.objectName().toStdString(), name);
  auto* cover = new QWidget(&form);
  cover->hide();
  standIn->setObjectName(name);
  standIn->setParent(cover);
}

}  // namespace gsk::skin
