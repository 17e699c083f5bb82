#pragma once

#include <QObject>
#include <QString>

namespace gsk::zksdk {

/** Where the library's translation catalogue is among the Qt resources. */
inline constexpr char kTranslationCatalogue[] = ":/zksdk/skin/language/zh_cn/zksdk.qm";

/** The library's user-visible texts by number. Each getter translates its English text through the
 *  translators installed at the time, and gives the empty text for an id outside its table. Any
 *  thread that may use Qt's translators. */
class ZkSdkLanguageStringUtility : public QObject {
  Q_OBJECT

 public:
  static QString antiAddictionText(int id);
  static QString commonText(int id);
  static QString protocolText(int id);
  static QString loginText(int id);
  static QString networkText(int id);
  static QString paymentText(int id);
  static QString realNameText(int id);
};

}  // namespace gsk::zksdk
