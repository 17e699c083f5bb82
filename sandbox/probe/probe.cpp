// A Qt plug-in that tells sandbox::Player where the widgets of its process are. The stage has Qt
// load it through the environment, so shipped code carries nothing for tests.
// A request is one line, {"selector", "property", "compose"}; the reply is a line of matches.

#include <QApplication>
#include <QGenericPlugin>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <QWindow>

namespace {

QString textOf(const QWidget* widget) {
  const QVariant text = widget->property("text");
  return text.isValid() ? text.toString() : widget->windowTitle();
}

bool matches(const QWidget* widget, const QString& step) {
  if (step.startsWith('.')) return widget->inherits(qPrintable(step.mid(1)));
  if (step.startsWith('"')) return textOf(widget).contains(step.mid(1, step.size() - 2));
  return widget->objectName() == step;
}

bool matchesPath(const QWidget* widget, QStringList steps) {
  if (!matches(widget, steps.takeLast())) return false;
  while (!steps.isEmpty() && (widget = widget->parentWidget())) {
    if (matches(widget, steps.last())) steps.removeLast();
  }
  return steps.isEmpty();
}

QJsonObject describe(const QWidget* widget, int depth, const QString& property) {
  const QPoint corner = widget->mapTo(widget->window(), {0, 0});
  return {{"window", static_cast<qint64>(widget->window()->winId())},
          {"bounds", QJsonArray{corner.x(), corner.y(), widget->width(), widget->height()}},
          {"name", widget->objectName()},
          {"class", widget->metaObject()->className()},
          {"depth", depth},
          {"text", textOf(widget)},
          {"enabled", widget->isEnabled()},
          {"checked", widget->property("checked").toBool()},
          {"focused", widget->hasFocus()},
          {"property", widget->property(qPrintable(property)).toString()}};
}

/** Children are listed in stacking order, so the last match is the topmost. */
void collect(const QWidget* widget, int depth, const QJsonObject& request, QJsonArray& found) {
  if (!widget->isVisible()) return;
  if (matchesPath(widget, request["selector"].toString().split(" > "))) {
    found.append(describe(widget, depth, request["property"].toString()));
  }
  for (const QObject* object : widget->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (child && !child->isWindow()) collect(child, depth + 1, request, found);
  }
}

/** Enters text as an input method does. */
void compose(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  if (QWidget* field = QApplication::focusWidget()) QCoreApplication::sendEvent(field, &event);
}

void answer(QLocalSocket* client) {
  if (!client->canReadLine()) return;
  const QJsonObject request = QJsonDocument::fromJson(client->readLine()).object();
  if (request.contains("compose")) compose(request["compose"].toString());
  QJsonArray found;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const QWindow* handle = window->windowHandle();
    if (handle && handle->isExposed()) collect(window, 0, request, found);
  }
  client->write(QJsonDocument(found).toJson(QJsonDocument::Compact) + '\n');
  client->disconnectFromServer();
}

}  // namespace

class ProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

 public:
  QObject* create(const QString&, const QString&) override {
    auto* server = new QLocalServer;
    connect(server, &QLocalServer::newConnection, server, [server] {
      QLocalSocket* client = server->nextPendingConnection();
      connect(client, &QLocalSocket::readyRead, client, [client] { answer(client); });
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    });
    const QString path = qEnvironmentVariable("GSK_SANDBOX_PROBES") + '/' +
                         QString::number(QCoreApplication::applicationPid());
    // A process that was killed leaves its socket behind, and its number comes round again
    // within minutes on a busy machine. The number is this process's now, so the socket is stale.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
      qWarning("gskprobe: cannot listen at %s: %s", qPrintable(path),
               qPrintable(server->errorString()));
    }
    return server;
  }
};

#include "probe.moc"
