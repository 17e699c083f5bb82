#include "accountsdk/windows/login_assist.h"

#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/windows/login_impl.h"
#include "common/base/immortal.h"

namespace gsk::zksdk {

LoginAssist& LoginAssist::instance() {
  static Immortal<LoginAssist> assist;
  return *assist;
}

void LoginAssist::init() {
  if (!impl_) impl_ = std::make_unique<LoginImpl>();
}

void LoginAssist::release() {
  if (!impl_) return;
  // Whoever waits for the login hears its end before the machine goes.
  impl_->cancel();
  impl_->disconnect();
  impl_.reset();
}

int LoginAssist::login(bool automatic) {
  init();
  return impl_ ? impl_->login(automatic) : 3;
}

void LoginAssist::callLoginStep(LoginStep step) {
  // A login posted before an end ran arrives after the machine went, and is answered all the same.
  init();
  impl_->callLoginStep(step);
}

void LoginAssist::cancel() {
  if (impl_) impl_->cancel();
}

void LoginAssist::onPaymentClose() {
  if (impl_) impl_->restart();
}

void LoginAssist::deliverResult(int requestId, int error, const BasicStatus& envelope) {
  // No login window is ever on top here, so the toast goes over the game.
  if (impl_) QZksdkAssist::instance().showNetworkError(requestId, error, envelope, nullptr);
}

}  // namespace gsk::zksdk
