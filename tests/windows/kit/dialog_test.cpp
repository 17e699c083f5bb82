#include <nlohmann/json.hpp>

#include <QMouseEvent>

#include "launcher/accounts/account_db.h"
#include "launcher/accounts/head_icon.h"
#include "launcher/web/message_box.h"
#include "launcher/web/web_view_dialog.h"
#include "launcher/web/welcome_dialog.h"
#include "tests/windows/kit/window_test.h"

namespace gsk::test {
namespace {

using namespace launcher;
using namespace std::chrono_literals;

/** Stands in for the game: a window that counts the clicks it gets. */
class Backdrop : public QWidget {
 public:
  Backdrop() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName("game");
    setGeometry(100, 50, 1280, 800);
    show();
  }

  Inbox<int> clickedColumns;

 protected:
  void mousePressEvent(QMouseEvent* event) override { clickedColumns.put(event->globalX()); }
};

class DialogTest : public WindowTest {
 protected:
  void overGame(const std::function<void()>& body) {
    playWindows([&] {
      onUi([&] { game = new Backdrop; });
      gameWindow = player.await("game").window;
      body();
      onUi([&] { delete game; });
    });
  }

  void ask(skin::WindowId owner, const std::string& text) {
    start([=, this] {
      answers.put(CMessageBox({.text = text,
                               .size = {360, 250},
                               .captions = {"联系客服", "确定"},
                               .defaultIndex = 1})
                      .DoModal(owner));
    });
  }

  void openCaptcha(const std::string& address, std::chrono::milliseconds timeout = 1min) {
    start([=, this] {
      CMyWebViewDlg dialog(CMyWebViewDlg::Mode::Captcha, address, {510, 454}, timeout);
      dialog.runModal({.owner = gameWindow});
      captchas.put(dialog.GetCaptchaResult());
    });
  }

  void awaitBounds(const std::string& widget, Rect bounds) {
    await(widget + " to be in its place", [&] { return player.await(widget).bounds == bounds; });
  }

  Backdrop* game = nullptr;
  skin::WindowId gameWindow = 0;
  Inbox<int> answers;
  Inbox<CaptchaPageResult> captchas;
};

TEST_F(DialogTest, MessageBoxAnswersTheClickedButtonOrElseTheDefault) {
  overGame([&] {
    ask(gameWindow, "是否确认删除该账号的登录记录？");
    awaitBounds("CMessageBox", {560, 325, 360, 250});
    player.click("\"联系客服\"");
    EXPECT_EQ(answers.next(), 0);

    ask(gameWindow, "");
    await("the keyboard", [&] { return player.await("CMessageBox").focused; });
    player.press("Escape");
    EXPECT_EQ(answers.next(), 1);

    ask(gameWindow, "");
    player.closeWindow("CMessageBox");
    EXPECT_EQ(answers.next(), 1);
  });
}

TEST_F(DialogTest, OwnerTakesNoClicksWhileItsDialogIsDraggedAbout) {
  overGame([&] {
    ask(gameWindow, "");
    awaitBounds("CMessageBox", {560, 325, 360, 250});
    player.clickAt(200, 100);
    player.drag(590, 345, 690, 395);
    awaitBounds("CMessageBox", {660, 375, 360, 250});
    player.click("btn_0");
    answers.next();

    player.clickAt(300, 100);
    EXPECT_EQ(game->clickedColumns.next(), 300);
  });
}

TEST_F(DialogTest, RunSurvivesHidingAndEndsWithThoseItOwns) {
  overGame([&] {
    skin::Dialog* notice = nullptr;
    start([&] {
      CMessageDlg dialog(CMessageDlg::Skin::Plain, "登录失败，请重试");
      notice = &dialog;
      dialog.runModal({.owner = gameWindow});
      answers.put(-1);
    });
    player.await("CMessageDlg");
    onUi([&] { notice->hide(); });
    player.awaitGone("CMessageDlg");
    onUi([&] { notice->show(); });

    ask(player.await("CMessageDlg").window, "");
    player.await("CMessageBox");
    EXPECT_TRUE(answers.all().empty());
    onUi([&] { notice->finish(); });
    EXPECT_THAT(answers.await(2), ::testing::ElementsAre(1, -1));
  });
}

TEST_F(DialogTest, CaptchaRecoversFromErrorsAndOutlivesAFailingFrame) {
  const std::string path = "/app/sdk/geetest_hm/";
  services.script(path, {.status = 404, .body = "gone", .contentType = "text/html", .times = 1});
  overGame([&] {
    openCaptcha(services.http() + path + "?challenge=c1&userid=u1");
    player.await("error_refresh_btn");
    player.click("error_refresh_btn");
    player.await("MyCef");
    EXPECT_FALSE(player.find("controlLayout"));

    services.script("/missing", {.status = 404, .body = "gone", .contentType = "text/html"});
    services.evaluate("captcha", R"(new Promise((onload) => document.body.append(
        Object.assign(document.createElement('iframe'), {src: '/missing', onload}))).then(() => {
      SetWindowSize('{"width":0,"height":9}');
      SetWindowSize('{"width":600,"height":"x"}');
      SetWindowSize('{"width":90,"height":900}');
    }))");
    await("the page's size", [&] { return player.await("CMyWebViewDlg").bounds.width == 90; });
    EXPECT_FALSE(player.find("error_refresh_btn"));

    services.runInPage("captcha", "element('solve').click(); submitCaptcha('')");
    const CaptchaPageResult result = captchas.next();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.challenge + result.userid + result.validate, "c1u1solved");

    services.script("/silent", {.action = Scripted::Action::Hold});
    for (const auto& [address, timeout] :
         {std::pair(services.http() + "/silent", 300ms), {Services::unreachable(), 600'000ms}}) {
      openCaptcha(address, timeout);
      player.await("error_refresh_btn");
      player.click("close_btn");
      EXPECT_FALSE(captchas.next().ok);
    }
  });
}

TEST_F(DialogTest, WelcomeShowsTheAvatarOnceItArrivesAndOffersToSwitch) {
  stage.set("keys", "launcher_storage_key", "0123456789abcdef");
  const std::string face = "/face.pgm";
  services.script(face, {.body = "P5 80 80 255\n" + std::string(80 * 80, 64)});
  overGame([&] {
    using Answer = CWelcomeDlg::Answer;
    Inbox<Answer> replies;
    start([&] { replies.put(CWelcomeDlg(7, "", 1min).DoModal(gameWindow)); });
    awaitBounds("CWelcomeDlg", {535, 118, 410, 82});

    onUi([&] {
      const std::string address = services.http() + face;
      CAccountDb::GetInstance().Open(stage.temp() / "account.db");
      CAccountDb::GetInstance().SaveAccount(
          {.uid = 7,
           .uname = "<b>阿岚",
           .access_key = "key",
           .face_url = address,
           .face_img_path = GetHeadIconPath(stage.temp(), 7, "", address)});
    });
    const Rect icon = player.await("lbl_account_icon").bounds;
    await("the avatar", [&] {
      return player.colourAt(icon.x + 23, icon.y + 23) == Colour{64, 64, 64};
    });
    EXPECT_EQ(player.colourAt(icon.x + 1, icon.y + 1), (Colour{255, 255, 255}));
    EXPECT_EQ(player.await("txt_welcome_text").text, "<b>阿岚");
    player.click("btn_switch_account");
    EXPECT_EQ(replies.next(), Answer::SwitchAccount);

    start([&] { replies.put(CWelcomeDlg(7, "", 50ms).DoModal(gameWindow)); });
    EXPECT_EQ(replies.next(), Answer::Stay);
    onUi([] { CAccountDb::GetInstance().Shutdown(); });
  });
}

}  // namespace
}  // namespace gsk::test
