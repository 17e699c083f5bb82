#include "launcher/login/native/views/bind_phone_view.h"

#include "common/base/external_link.h"
#include "launcher/core/net/http_client.h"

namespace gsk::launcher {

BindPhoneView::BindPhoneView(LoginFrame& frame) : frame_(frame) {
  frame_.onClick("btn_bind_finished", [this] { leave(); });
  frame_.onClick("btn_bind_sj", [this] {
    frame_.report(LoginView::BindPhone, "bind_login.bind_phone.click");
    openExternalLink(ServiceUrl(kAccountSecurityHost, "/account/bind-phone"));
  });
}

void BindPhoneView::enter(LoginView from, const char* type) {
  returnView_ = from;
  frame_.enterView(LoginView::BindPhone, type);
}

void BindPhoneView::leave() {
  frame_.report(LoginView::BindPhone, "bind_login.complete_bind.click");
  if (returnView_ == LoginView::History) return frame_.selectView(returnView_);
  frame_.enterView(returnView_, "3");
}

}  // namespace gsk::launcher
