#pragma once

#include "launcher/login/native/login_frame.h"

namespace gsk::launcher {

/** Sends the player to bind a phone number in the browser, and then back to try again. */
class BindPhoneView {
 public:
  explicit BindPhoneView(LoginFrame& frame);

  /** `type` says in the event how the player came here. */
  void enter(LoginView from, const char* type);

 private:
  void leave();

  LoginFrame& frame_;
  LoginView returnView_ = LoginView::History;
};

}  // namespace gsk::launcher
