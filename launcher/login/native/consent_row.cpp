#include "launcher/login/native/consent_row.h"

#include <fmt/core.h>

#include <QCheckBox>
#include <QStackedWidget>

#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"

namespace gsk::launcher {

struct ConsentRow::Link {
  const char* stem;
  /** The last digit of each of its buttons. */
  std::string_view buttons;
  const char* event;
  const char* type;
  const char* host;
  const char* path;
};

namespace {

struct PlaceEvents {
  LoginView view;
  const char* promptType;
  const char* linkPrefix;
  const char* linkCategory;
};

/** By ConsentRow::Place. */
constexpr PlaceEvents kPlaces[] = {{LoginView::Account, "2", "account_login", "account_login"},
                                   {LoginView::Phone, "1", "phone_login", "account_login"},
                                   {LoginView::Phone, "3", "register_login", "register_login"}};

}  // namespace

ConsentRow::ConsentRow(LoginFrame& frame, Place place) : frame_(frame), place_(place) {
  static constexpr Link kLinks[] = {
      {"btn_agreement", "15", "agreement_link", "1", kLegalHost, "/legal/terms.html"},
      {"btn_privacy", "2367", "agreement_link", "2", kLegalHost, "/legal/privacy.html"},
      {"btn_gamecenter", "4", "game_center_link", "3", kGameCenterHost, "/h5"}};
  for (const Link& link : kLinks) {
    for (const char digit : link.buttons) {
      frame_.onClick((named(link.stem) + digit).c_str(), [this, &link] { open(link); });
    }
  }
  frame_.control(named("agm_ver").c_str())->hide();
}

std::string ConsentRow::named(const char* stem) const {
  return stem + std::string(place_ == Place::Account ? "1" : "2");
}

void ConsentRow::show(bool cooperation) {
  cooperation_ = cooperation;
  frame_.control<QStackedWidget>(place_ == Place::Account ? "tab_zm_agm" : "tab_sj_agm")
      ->setCurrentIndex(cooperation ? 1 : 0);
  frame_.control(named("agm_ver").c_str())->show();
}

void ConsentRow::open(const Link& link) {
  const PlaceEvents& events = kPlaces[static_cast<int>(place_)];
  // On every view, these count from the account view's clock.
  const JsonValue properties =
      frame_.times(LoginView::Account).withCosts(JsonObject({{"type", link.type}}));
  CEventReporter::GetInstance().Report(fmt::format("{}.{}.click", events.linkPrefix, link.event),
                                       events.linkCategory, WriteJson(properties));
  frame_.OpenWebView(ServiceUrl(link.host, link.path));
}

std::string ConsentRow::promptText() const {
  return fmt::format("为保障您的合法权益，请您阅读并同意 塔维洛用户使用协议，塔维洛隐私政策{}{}。",
                     cooperation_ ? "" : "，游戏中心用户协议",
                     place_ == Place::Account ? "" : "， 未注册绑定的手机号验证成功后将自动注册");
}

bool ConsentRow::obtain(const std::function<void(const char*)>& reportClick) {
  auto* box = frame_.control<QCheckBox>(named("check_set_argee").c_str());
  if (box->isChecked()) {
    reportClick("5");
    return true;
  }

  const PlaceEvents& events = kPlaces[static_cast<int>(place_)];
  frame_.report(events.view, "agreementdlg.window.show", events.promptType);
  const auto answer = frame_.ask({.text = promptText(),
                                  .size = {360, 250},
                                  .captions = {"不同意", "同意并继续"},
                                  .defaultIndex = 1});
  if (!answer) return false;

  const bool agreed = answer == 1;
  box->setChecked(agreed);
  reportClick(agreed ? "4" : "3");
  frame_.report(events.view, agreed ? "agreementdlg.agree.click" : "agreementdlg.refuse.click",
                events.promptType);
  return agreed;
}

}  // namespace gsk::launcher
