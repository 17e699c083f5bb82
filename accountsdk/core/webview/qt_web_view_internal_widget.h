#pragma once

#include "common/qt/account/account_web_window.h"

namespace gsk::zksdk {

class GridImageWidget;
class ZkErrorPage;
class ZkWebLoading;

/** The library's window for account pages. Its title follows the page's until a load succeeds. */
class QtWebViewInternalWidget final : public AccountWebWindow {
  Q_OBJECT

 public:
  explicit QtWebViewInternalWidget(QWidget* parent = nullptr);

  AccountWebView* view() const { return view_; }
  LoadStates* loadStates() const { return states_; }
  QString title() const;

 protected:
  bool takesPageTitle() const override;

 private:
  void onAdjustUi();

  ZkWebLoading* const loading_;
  ZkErrorPage* const errorPage_;
  GridImageWidget* const shadow_;
  bool loadSucceeded_ = false;
  bool titleOwed_ = false;
};

}  // namespace gsk::zksdk
