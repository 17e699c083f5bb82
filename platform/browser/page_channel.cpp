#include "platform/browser/page_channel.h"

#include <nlohmann/json.hpp>

#include <QFile>

#include "common/base/crypto.h"
#include "common/base/immortal.h"
#include "common/base/json.h"

namespace gsk::browser {
namespace {

const QString& relayMark() {
  static const Immortal<QString> mark(QString::fromStdString(crypto::randomUuid()));
  return *mark;
}

QString source(const char* name) {
  QFile file(QStringLiteral(":/browser/") + name);
  file.open(QFile::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

QWebEngineScript inEveryFrame(const char* name, const QString& body, quint32 world) {
  QWebEngineScript script;
  script.setName(name);
  script.setSourceCode("(() => {\n'use strict';\n" + body + "})();");
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(true);
  script.setWorldId(world);
  return script;
}

}  // namespace

QWebEngineScript pageScript(const char* file) {
  return inEveryFrame(file, source("send.js") + source(file), QWebEngineScript::MainWorld);
}

QList<QWebEngineScript> pageChannelScripts() {
  const QString relay = source("relay.js").replace("$MARK", relayMark());
  return {inEveryFrame("relay.js", relay, QWebEngineScript::ApplicationWorld),
          pageScript("page_functions.js")};
}

std::optional<PageMessage> readPageMessage(const QString& consoleLine) {
  if (!consoleLine.startsWith(relayMark())) return std::nullopt;
  const auto json = parseJsonObject(consoleLine.mid(relayMark().size()).toStdString());
  if (!json) return std::nullopt;

  PageMessage message{.origin = textMember(*json, "origin").value_or(""),
                      .mainFrame = boolMember(*json, "mainFrame").value_or(false),
                      .fromPage = boolMember(*json, "fromPage").value_or(true),
                      .name = textMember(*json, "name").value_or("")};
  for (const Json& argument : member(*json, "texts")) {
    message.arguments.push_back(argument.is_string() ? argument.get<std::string>() : "");
  }
  return message;
}

}  // namespace gsk::browser
