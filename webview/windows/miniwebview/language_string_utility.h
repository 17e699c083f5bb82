#pragma once

#include <QCoreApplication>

namespace gsk::glasswing {

/** The translated texts of the title-bar windows. */
class LanguageStringUtility {
  Q_DECLARE_TR_FUNCTIONS(LanguageStringUtility)

 public:
  enum class Button { Back, Refresh, Close };
  enum class Page { Loading, Refresh, NetworkError };

  static QString GetButtonText(Button id) {
    constexpr const char* kTexts[] = {"MiniBack", "MiniRefresh", "MiniClose"};
    return tr(kTexts[static_cast<int>(id)]);
  }

  static QString GetPageText(Page id) {
    constexpr const char* kTexts[] = {"Loading, please wait.", "Refresh",
                                      "Oops! Unstable Internet connection. Please refresh."};
    return tr(kTexts[static_cast<int>(id)]);
  }
};

}  // namespace gsk::glasswing
