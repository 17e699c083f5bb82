#pragma once

#include <utility>

#include <QObject>

// For building a window's tree of widgets. Style sheets address widgets by their object names.
namespace gsk {

/** `named<QLabel>("labelTitle", parent)` */
template <class Object, class... Arguments>
Object* named(const char* name, Arguments&&... arguments) {
  auto* object = new Object(std::forward<Arguments>(arguments)...);
  object->setObjectName(name);
  return object;
}

/** Gives the widget a layout without margins or spacing. */
template <class Layout>
Layout* tightLayout(QWidget* widget) {
  auto* layout = new Layout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace gsk
