#include "tests/platform/overlay/client/overlay_client.h"

#include <map>
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

#include "platform/overlay/overlay_widget.h"
#include "platform/overlay/trellis.h"

namespace {

QPointer<QWidget>& widgetNamed(const char* name) {
  static auto& widgets = *new std::map<std::string, QPointer<QWidget>>;
  return widgets[name];
}

void addCounter(QWidget* panel, const char* name, int x) {
  auto* button = new QPushButton("0", panel);
  button->setObjectName(name);
  button->setGeometry(x, 20, 80, 40);
  QObject::connect(button, &QPushButton::clicked,
                   [button] { button->setText(QString::number(button->text().toInt() + 1)); });
}

}  // namespace

void OverlayClient_MakePanel(const char* name, PanelKind kind) {
  QWidget* panel = widgetNamed(name) = new QWidget;
  panel->setObjectName(name);
  addCounter(panel, "first", 20);
  addCounter(panel, "second", 120);
  if (kind == PanelKind::Toast) return panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel->setStyleSheet(QString("#%1 { background: rgba(0, 0, 0, 128) }").arg(name));
  if (kind == PanelKind::Small) panel->setFixedSize(300, 200);
  if (kind != PanelKind::Form) return;
  auto* entry = new QLineEdit(panel);
  entry->setObjectName("entry");
  entry->setGeometry(20, 80, 180, 30);
}

void OverlayClient_MakePage(const char* name, const char* address) {
  auto* view = new QWebEngineView;
  widgetNamed(name) = view;
  view->setObjectName(name);
  view->load(QUrl(address));
}

void OverlayClient_Do(WidgetAction action, const char* name) {
  QWidget* widget = widgetNamed(name);
  switch (action) {
    case WidgetAction::Add:
      return addWidget_Trellis(widget, nullptr);
    case WidgetAction::Show:
      return widget->show();
    case WidgetAction::Hide:
      return widget->hide();
    case WidgetAction::Close:
      return static_cast<void>(widget->close());
    case WidgetAction::Delete:
      return delete widget;
    case WidgetAction::Remove:
      return removeWidget_Trellis(widget, false);
    case WidgetAction::Destroy:
      return removeWidget_Trellis(widget, true);
  }
}

void OverlayClient_ThrowFromAnEvent() {
  QTimer::singleShot(0, [] { throw std::runtime_error("an event handler that throws"); });
}

bool OverlayClient_IsAlive(const char* name) {
  return widgetNamed(name);
}

void OverlayClient_Current(std::string* name) {
  name->clear();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const auto* frame = qobject_cast<OverlayWidget*>(window);
    if (const QWidget* current = frame ? frame->getCurrentWidget() : nullptr) {
      *name = current->objectName().toStdString();
    }
  }
}
