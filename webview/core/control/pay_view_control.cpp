#include "webview/core/control/pay_view_control.h"

#include <nlohmann/json.hpp>

#include "common/base/log.h"
#include "common/qt/qt_text.h"
#include "webview/core/delegate.h"
#include "webview/core/frame_wrapper.h"
#include "webview/core/game_callbacks.h"
#include "webview/windows/miniwebview/mini_web_view_config.h"

namespace gsk::glasswing {
namespace {

constexpr char kSecondStyle[] = R"({"theme_mode":2})";
constexpr char kSecondFunctions[] = R"({"enable_black_list":true,"enable_error_page":false,)"
                                    R"("enable_new_tab":true,"enable_white_list":false})";

}  // namespace

void PayViewControl::PvWebView_LoadFromNative(const std::string& url, const std::string& style,
                                              const std::string& functions,
                                              GlasswingStringCallback onResult) {
  LOG_DEBUG("Load pvwebview with {}.", url);
  openFirst(&View::loadUrl, url, style, functions, onResult);
}

void PayViewControl::PvWebView_SetHtmlFromNative(const std::string& html, const std::string& style,
                                                 const std::string& functions,
                                                 GlasswingStringCallback onResult) {
  openFirst(&View::setHtml, html, style, functions, onResult);
}

void PayViewControl::PvWebView_BLockUrl(const std::string& pattern) {
  const std::lock_guard lock(patternsMutex_);
  patterns_.insert(pattern);
}

void PayViewControl::PvWebView_UnBLockUrl(const std::string& pattern) {
  const std::lock_guard lock(patternsMutex_);
  patterns_.erase(pattern);
}

void PayViewControl::openFirst(void (View::*load)(const QString&), const std::string& text,
                               const std::string& style, const std::string& functions,
                               GlasswingStringCallback onResult) {
  LOG_INFO("Pv WebView style config. {}", style);
  LOG_INFO("Load pvwebview.");
  callbacks_.set(TextResult::PvWebView, onResult);
  const auto switches = std::make_shared<const FunctionConfig>(functions);

  FrameWrapper::workAsynPluginThreadOrRefuse_Trellis(
      [=, this] {
        if (first_) {
          LOG_INFO("pvwebview is already opened.");
          return delegate_.OnPvWebViewCallback(
              compactJson({{"code", 1}, {"msg", "pvwebview is already opened."}}));
        }
        MiniWebViewConfig::instance().SetStyleConfig(style);
        first_ = new View(delegate_, View::OpenMode::First, switches);
        // The patterns as they stand when the view is made, which may be after this call returned.
        first_->SetBlockList([this] {
          const std::lock_guard lock(patternsMutex_);
          return patterns_;
        }());
        (first_->*load)(toQString(text));
      },
      [this] {
        delegate_.OnPvWebViewCallback(
            compactJson({{"code", 1}, {"msg", FrameWrapper::kCouldNotStart}}));
      });
}

void PayViewControl::openSecond(const QUrl& url) {
  if (!second_) {
    MiniWebViewConfig::instance().SetStyleConfig(kSecondStyle);
    second_ = new View(delegate_, View::OpenMode::Second,
                       std::make_shared<FunctionConfig>(kSecondFunctions));
    if (first_) first_->hide();
  }
  second_->loadUrl(url.toString(QUrl::FullyEncoded));
}

void PayViewControl::closeSecond() {
  if (second_) second_->Close();
}

void PayViewControl::releaseFirst() {
  LOG_INFO("pvwebview closed, set null");
  first_.clear();
}

void PayViewControl::releaseSecond() {
  if (first_) first_->show();
  LOG_INFO("pvwebview2 closed, set null");
  second_.clear();
}

void PayViewControl::destroy() {
  for (const QPointer<View>& view : {second_, first_}) {
    if (view) view->Close();
    delete view;
  }
}

}  // namespace gsk::glasswing
