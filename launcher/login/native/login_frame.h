#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "launcher/login/service/login_context.h"
#include "launcher/login/service/request_threads.h"
#include "launcher/web/captcha_result.h"
#include "launcher/web/message_box.h"
#include "platform/skin/dialog.h"

class QStackedWidget;

namespace gsk::launcher {

/** The pages of the login window, in their order in the skin. */
enum class LoginView { Qr, Account, Phone, History, RealName, BindPhone };

/** What the views of the login window share: the pages with their clocks, the toast, the boxes over
 *  the window, and the threads that carry out exchanges. */
class LoginFrame : public skin::Dialog {
 public:
  const LoginContext& context() const { return context_; }

  // Views

  LoginView view() const;
  void selectView(LoginView view);
  /** Selects the view, starts its clock and reports that it shows. */
  void enterView(LoginView view, const char* type = nullptr, const char* eventId = nullptr);
  void onViewChanged(std::function<void()> action);
  void startClock(LoginView view);

  // Events. `type` is left out where it is null.

  /** With "stage_cost" from when the view was entered. */
  void report(LoginView view, const std::string& eventId, const char* type = nullptr) const;
  /** With "stage_cost" from when the launcher took up the request. */
  void reportSinceOpen(const std::string& eventId, const char* type) const;
  StageTimes times(LoginView view) const;

  // Talking to the player. Once the window has finished, no box opens and none has an answer.

  void ShowToast(const std::string& text);
  void ShowNoticeBox(const std::string& text);
  /** The index of the chosen button. */
  std::optional<int> ask(const CMessageBox::Contents& contents);
  void OpenWebView(const std::string& address);
  /** `loginType` and `step` say in the events what the captcha holds up. None unless it was passed.
   */
  std::optional<CaptchaPageResult> runCaptchaPage(const std::string& address, const char* loginType,
                                                  const char* step);

  // Exchanges. No reply is delivered once the window has finished.

  /** For what the window needs to fill itself. */
  template <class Work, class Done>
  void fetch(Work work, Done done) {
    fetches_.start(std::move(work), [this, done](const auto& value) {
      if (!finished()) done(value);
    });
  }

  /** For what the player asked for. The window is busy until `done` has returned. */
  template <class Work, class Done>
  void submit(Work work, Done done) {
    setWaiting(true);
    submissions_.start(std::move(work), [this, done](const auto& value) {
      setWaiting(false);
      whileBusy([&] { done(value); });
    });
  }

  /** Serves a button that starts an exchange, unless the window is busy. Enter in one of `fields`
   *  does the same. */
  void onSubmit(const char* button, std::function<void()> action,
                std::initializer_list<const char*> fields = {});
  void whileBusy(const std::function<void()>& action);
  void cancelSubmissions();

  // Controls

  std::string textOf(const char* field);
  void clearFields(std::initializer_list<const char*> fields);
  /** Chooses among the looks that the style sheet has for the control. */
  void setLook(const char* name, const char* look);

 protected:
  explicit LoginFrame(LoginContext context);

 private:
  static constexpr size_t kViews = static_cast<size_t>(LoginView::BindPhone) + 1;

  void setWaiting(bool waiting);
  void runDimmed(const std::function<void()>& box);

  const LoginContext context_;
  QStackedWidget* const tabs_;
  QTimer* toastTimer_;
  std::array<int64_t, kViews> enteredAt_;
  bool waiting_ = false;
  int busyDepth_ = 0;
  int openBoxes_ = 0;
  RequestThreads fetches_;
  RequestThreads submissions_;
};

}  // namespace gsk::launcher
