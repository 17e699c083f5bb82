#include "common/base/text.h"
#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

/** A window that one click in its page answers. */
struct Visit {
  const char* item;
  const char* browser;
  const char* page;
  const char* button;
  const char* topic;
  const char* expected;
};

constexpr Visit kVisits[] = {
    {"pay.large", "CHealthPayDlgmycef", "health", "#ok", "launcher.521", R"("code":2)"},
    {"agreement.privacy", "CAgreementDlgmycef", "agreement", "#consent", "launcher.546",
     R"("code":0)"},
    {"agreement.update", "CAgreementDlgmycef", "agreement_frame", "#confirm", "launcher.546",
     "确定"},
    {"notice.time", "CAntiAddictionDlgmycef", "play_time", "#ok", "launcher.531", ""},
    {"notice.overtime", "CAntiAddictionDlgmycef", "play_time", "#ok", "launcher.533", ""},
    {"notice.user", "CGetUserInfoDlgmycef", "user_info", "#ok", "launcher.537", ""},
    {"notice.logoff", "CCloseAccountDlgmycef", "log_off", "#confirm:enabled", "launcher.549",
     "V10001"},
};

void pay(Tour& tour) {
  Services& services = tour.services();
  tour.choose("pay.small");
  tour.player().await("CPayDlgmycef");
  tour.picture("launcher-pay");

  services.clickInPage("pay", "#bank");
  tour.player().await("btn_goback");
  services.clickInPage("bank", "#forge");
  tour.picture("launcher-pay-bank");
  tour.player().click("btn_goback");
  services.awaitPage("pay", 2);

  services.clickInPage("pay", "#pay");
  tour.picture("launcher-pay-done");
  tour.player().click("closebtn");
  tour.expect("launcher.521", R"("code":0)");
}

void play(Tour& tour) {
  pay(tour);
  for (const Visit& visit : kVisits) {
    const int loads = tour.services().pageLoads(visit.page);
    tour.choose(visit.item);
    tour.services().awaitPage(visit.page, loads + 1);
    tour.player().await(visit.browser);
    tour.picture("launcher-" + replaceAll(visit.item, ".", "-"));
    tour.services().clickInPage(visit.page, visit.button);
    tour.expect(visit.topic, visit.expected);
  }

  tour.choose("agreement.native");
  tour.player().await("btn_agree");
  tour.picture("launcher-agreement-native");
  tour.player().click("btn_agree");
  tour.expect("launcher.546", "联运游戏同意双协议");
}

const Chapter kWindows(50, "launcher-windows", play);

}  // namespace
}  // namespace gsk::sandbox
