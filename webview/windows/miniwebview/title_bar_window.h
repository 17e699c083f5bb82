#pragma once

#include <memory>
#include <string>

#include "common/qt/web/load_states.h"
#include "common/qt/widgets/qt_widget.h"
#include "webview/windows/miniwebview/title_bar.h"

namespace gsk::glasswing {

class MiniWebViewErrorPage;
class MiniWebViewLoading;

/** A web view under a title bar, with a loading indicator and an error page: the base of the mini
 *  view and the pay view. It keeps the theme that was in force when it was made, follows its
 *  screen's DPI, closes once and reports once. Plugin thread. */
class TitleBarWindow : public QtWidget {
  Q_OBJECT

 public:
  /** Reports {"code":0}, leaves the overlay and is deleted later. */
  void Close();

  /** Lays itself out for the present scale. */
  void AdjustUi();

 protected:
  /** Adopts the view, whose page must be set. */
  TitleBarWindow(WebView* view, const ThemePair& themes, const LoadStates::Options& loading);

  /** How the window came to close. */
  enum class Ending { Closed, Failed };

  /** The window has closed with this result for the game. */
  virtual void reportClosed(const std::string& json, Ending ending) = 0;

  /** Closes as Close does, but with code 1 and this message. */
  void fail(const char* message);
  bool isClosed() const { return closed_; }

  /** Shows a page's title in the bar. */
  void showTitle(const QString& title);

  WebView* view() const { return view_; }
  TitleBar* titleBar() const { return titleBar_; }
  LoadStates* loadStates() const { return states_; }

  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void finish(const std::string& json, Ending ending);
  void onStateChanged(LoadStates::State state);
  void placeLayers();
  void SetDpi(const QScreen* screen);

  const Theme theme_;
  WebView* const view_;
  TitleBar* const titleBar_;
  QtWidget* const container_;
  QWidget* const errorLayer_;
  QWidget* const loadingLayer_;
  MiniWebViewErrorPage* const errorPage_;
  MiniWebViewLoading* const loading_;
  QWidget* const titleShadow_;
  LoadStates* states_ = nullptr;
  int appliedDpi_ = 0;
  bool closed_ = false;
};

}  // namespace gsk::glasswing
