#include <nlohmann/json.hpp>

#include "sandbox/demo/tour.h"
#include "sandbox/stage/wait.h"

namespace gsk::sandbox {
namespace {

void show(Tour& tour, const std::string& widget, const std::string& awaited) {
  tour.choose("gallery." + widget);
  tour.player().await(awaited);
}

void closeAll(Tour& tour) {
  tour.choose("gallery.close");
  tour.expect("gallery.gallery", "closed");
}

void fillTheDialog(Tour& tour, const std::string& suffix, const std::string& phone) {
  Player& player = tour.player();
  show(tour, "dialog", "wholewidget > phone");
  tour.picture("zk-dialog" + suffix);
  // Each dialog takes the keyboard, though the frame has emptied and shown again since the first.
  player.type("phone", phone);
  player.click("code");
  tour.picture("zk-dialog-typed" + suffix);
  if (suffix.empty()) {
    player.click("confirm");
    tour.expect("gallery.dialog", "confirmed " + phone);
  } else {
    await("the number in the field", [&] { return player.await("phone").text == phone; });
    player.click("dialog_close_button");
  }
  player.awaitGone("wholewidget");

  show(tour, "tooltip", "ZkStatusToolTip");
  tour.picture("zk-tooltip" + suffix);
  closeAll(tour);
}

void answerTheBoxes(Tour& tour, const std::string& suffix) {
  Player& player = tour.player();
  show(tour, "message", "wholewidget");
  tour.picture("zk-message" + suffix);
  player.click("wholewidget > pushButtonConfirm");
  tour.expect("gallery.message", "confirmed");

  show(tour, "choice", "wholewidget > pushButtonLeft");
  tour.picture("zk-choice" + suffix);
  player.click("wholewidget > pushButtonLeft");
  tour.expect("gallery.choice", "button 1");
  tour.expect("gallery.choice", "returned");

  show(tour, "notice", "wholewidget > back");
  tour.picture("zk-notice" + suffix);
  player.click("back");
  player.awaitGone("wholewidget");
}

void passingWidgets(Tour& tour, const std::string& suffix) {
  show(tour, "toast", "labelToast");
  tour.picture("zk-toast" + suffix);
  show(tour, "welcome", "EnterGameToast > labelContent");
  tour.picture("zk-welcome" + suffix);
  tour.player().awaitGone("EnterGameToast");
  tour.player().awaitGone("labelToast");
  show(tour, "loading", "ZkFullLoading");
  tour.picture("zk-loading" + suffix);
  closeAll(tour);
}

void lookAtImages(Tour& tour, const std::string& suffix) {
  show(tour, "qr", "wholewidget > appIcon");
  tour.picture("zk-qr" + suffix);
  closeAll(tour);
  show(tour, "ninegrid", "wholewidget");
  tour.picture("zk-ninegrid" + suffix);
  closeAll(tour);
}

void visitTheAccountPage(Tour& tour) {
  Player& player = tour.player();
  show(tour, "web", "QtWebViewInternalWidget > webEngineView");
  tour.services().awaitPage("zk-account");
  player.await("\"Account security\"");
  tour.picture("zk-web");
  tour.services().clickInPage("zk-account", "#logout");
  tour.expect("gallery.web", "webpage_logout");
  // With the real mouse: the engine's history skips what a script navigated to.
  const Widget view = player.await("webEngineView");
  const Json middle = tour.services().evaluate(
      "zk-account",
      "(() => { const r = document.querySelector('#next').getBoundingClientRect();"
      " return [Math.round(r.x + r.width / 2), Math.round(r.y + r.height / 2)]; })()");
  player.clickAt(view.bounds.x + middle[0].get<int>(), view.bounds.y + middle[1].get<int>());
  player.await("\"Sign-in devices\"");
  player.click("pushButtonBack");
  player.await("\"Account security\"");
  player.click("pushButtonBack");
  player.awaitGone("QtWebViewInternalWidget");

  show(tour, "weberror", "widgetErrorPage > pushButtonPageErrorRefrash");
  tour.picture("zk-web-error");
  player.click("pushButtonClose");
  player.awaitGone("QtWebViewInternalWidget");
}

// Refused in Chinese, read again and agreed to in English.
void giveConsent(Tour& tour) {
  Player& player = tour.player();
  tour.choose("gallery.zh-cn");
  tour.expect("gallery.gallery", "language zh-cn");
  show(tour, "consent", "GameProtocolWidget > pushbuttonCancel");
  tour.picture("zk-consent-zh");
  player.click("pushbuttonCancel");
  player.await("GameProtocolWidget > \"退出\"");
  tour.picture("zk-consent-refused-zh");
  tour.choose("gallery.en-us");
  tour.expect("gallery.gallery", "language en-us");
  player.click("pushbuttonOK");
  player.await("GameProtocolWidget > \"Disagree\"");
  tour.picture("zk-consent");
  player.click("pushbuttonOK");
  player.awaitGone("GameProtocolWidget");
}

const Chapter kAccountGallery(90, "account-gallery", [](Tour& tour) {
  tour.choose("gallery.en-us");
  tour.expect("gallery.gallery", "ready");
  tour.expect("gallery.gallery", "language en-us");
  fillTheDialog(tour, "", "13800138000");
  answerTheBoxes(tour, "");
  lookAtImages(tour, "");

  tour.choose("gallery.zh-cn");
  tour.expect("gallery.gallery", "language zh-cn");
  fillTheDialog(tour, "-zh", "13912345678");
  answerTheBoxes(tour, "-zh");
  lookAtImages(tour, "-zh");
  tour.choose("gallery.en-us");
  tour.expect("gallery.gallery", "language en-us");

  visitTheAccountPage(tour);
  giveConsent(tour);

  // Last: over widgets that let the game keep the input, the overlay leaves the focus to it.
  passingWidgets(tour, "");
  tour.choose("gallery.zh-cn");
  tour.expect("gallery.gallery", "language zh-cn");
  passingWidgets(tour, "-zh");
  tour.choose("gallery.en-us");
  tour.expect("gallery.gallery", "language en-us");
});

}  // namespace
}  // namespace gsk::sandbox
