#pragma once

#include <functional>

#include <QWidget>

// Windows are Qt Designer forms in the skin archive. UI thread.
namespace gsk::skin {

/** Builds the form of that file name. One that is missing or malformed is logged and gives an empty
 *  widget. Its labels show plain text, since much of what they show comes from a server. */
QWidget* loadForm(const char* skinFile, QWidget* parent = nullptr);

/** Lets forms use `tag` as the class of a widget. "Loading" is built in. */
void registerControl(const QString& tag, std::function<QWidget*(QWidget* parent)> create);

/** Logs that a skin lacks the control and keeps `standIn` in its place, out of sight. */
void adoptStandIn(QWidget& form, const char* name, QWidget* standIn);

/** The control of that name. Never null: a publisher's skin may leave a control out. */
template <class T = QWidget>
T* findControl(QWidget& form, const char* name) {
  if (T* found = form.findChild<T*>(name)) return found;
  T* standIn = new T;
  adoptStandIn(form, name, standIn);
  return standIn;
}

}  // namespace gsk::skin
