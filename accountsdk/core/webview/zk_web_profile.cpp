#include "accountsdk/core/webview/zk_web_profile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace gsk::zksdk {
namespace {

constexpr char kUserAgentSuffix[] = " PC/WIN/ZKSDK";
constexpr char kFontFamily[] = "Microsoft YaHei";

}  // namespace

QWebEngineProfile* zkWebProfile() {
  // A new application after the last one ended gets a new profile.
  static QPointer<QWebEngineProfile> profile;
  if (!profile) {
    profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpUserAgent(profile->httpUserAgent() + kUserAgentSuffix);
    profile->settings()->setFontFamily(QWebEngineSettings::StandardFont, kFontFamily);
    profile->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  }
  return profile;
}

}  // namespace gsk::zksdk
