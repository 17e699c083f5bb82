#pragma once

#include "common/qt/account/account_web_view.h"
#include "common/qt/web/load_states.h"
#include "common/qt/widgets/qt_widget.h"

class QLabel;
class QPushButton;

namespace gsk {

/** A window for account pages: a title bar with back and close buttons, the view, and a loading and
 *  an error layer over it. A subclass gives it its looks. It is deleted when closed. */
class AccountWebWindow : public QtWidget {
  Q_OBJECT

 public:
  void setTitle(const QString& title, bool followPageTitle);
  /** Makes the address the entry origin and loads it. */
  void loadUrl(const QString& url);

 signals:
  void sendMsgToNative(const QString& msgType, const QString& msgBody);

 protected:
  /** Lengths are as designed; a button's place is within its end of the bar, 150 wide. */
  struct TitleBarLook {
    int height;
    QRect backButton;
    QRect closeButton;
    int titleBottomMargin = 0;
  };

  /** Its view's page uses the profile, or the engine's default one without. */
  explicit AccountWebWindow(const LoadStates::Options& loading,
                            QWebEngineProfile* profile = nullptr);

  /** Puts the widgets in the middle of their layers. Connect the error page to states_->retry. */
  void setLayerContents(QWidget* loading, QWidget* errorPage);
  /** Keeps the widget under the title bar, as wide as the window and as high as it is. */
  void setTitleShadow(QWidget* shadow);
  void layOutTitleBar(const TitleBarLook& look);
  /** Of the page, of the loading layer and of whatever else lies behind them. */
  void setContentColour(const QString& colour);

  /** Whether a window that follows its page's title does so now. By default, unless it failed. */
  virtual bool takesPageTitle() const;

  void resizeEvent(QResizeEvent* event) override;
  /** Shows the page's title, if the window follows it now. */
  void onTitleChanged(const QString& title);

  QWidget* const titleBar_;
  QPushButton* const backButton_;
  QLabel* const labelTitle_;
  QPushButton* const closeButton_;
  QtWidget* const container_;
  AccountWebView* const view_;
  QWidget* const errorLayer_;
  QWidget* const loadingLayer_;
  LoadStates* const states_;

 private:
  void buildTitleBar();
  void placeTitleShadow();
  void on_pushButtonBack_clicked();

  QWidget* shadow_ = nullptr;
  bool followPageTitle_ = true;
};

}  // namespace gsk
