// Every widget of the account library, one menu item each, so that the tour can look at them.

#include "sandbox/libraries/zk_gallery/zk_gallery.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "accountsdk/core/webview/account_pages.h"
#include "accountsdk/core/widgets/enter_game_toast.h"
#include "accountsdk/core/widgets/game_protocol_widget.h"
#include "accountsdk/core/widgets/grid_image_widget.h"
#include "accountsdk/core/widgets/qrencode_widget.h"
#include "accountsdk/core/widgets/qt_picture.h"
#include "accountsdk/core/widgets/zk_dialog.h"
#include "accountsdk/core/widgets/zk_line_edit.h"
#include "accountsdk/core/widgets/zk_message_box.h"
#include "accountsdk/core/widgets/zk_push_button.h"
#include "accountsdk/core/widgets/zk_skin.h"
#include "common/base/immortal.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "common/qt/consent/game_protocol.h"
#include "common/qt/dpi_scale.h"
#include "common/qt/qt_text.h"
#include "common/qt/skin/full_loading_switch.h"
#include "common/qt/skin/language.h"
#include "common/qt/skin/styles.h"
#include "common/qt/skin/zk_toast.h"
#include "common/qt/skin/zk_tool_tip.h"
#include "platform/overlay/trellis.h"

using namespace gsk;
using namespace gsk::zksdk;

namespace {

// Set by ZkGallery_Start, read on the plugin thread afterwards.
ZkGalleryCallback reportTo = nullptr;
std::string services;
std::atomic<bool> chinese = false;

void report(const std::string& text) {
  if (reportTo) reportTo(text.c_str());
}

/** The gallery's own words; the widgets' texts come from the library's catalogue. */
QString say(const char* english, const char* inChinese) {
  return QString::fromUtf8(chinese ? inChinese : english);
}

std::vector<QPointer<QWidget>>& shown() {
  static Immortal<std::vector<QPointer<QWidget>>> widgets;
  return *widgets;
}

template <class Widget>
Widget* keep(Widget* widget) {
  shown().push_back(widget);
  return widget;
}

FullLoadingSwitch& loading() {
  static Immortal<FullLoadingSwitch> overlay;
  return *overlay;
}

QLabel* greyLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(labelStyle("#4d4d4d", dpiScale(24)));
  return label;
}

/** A dialog of the kind the login windows build: two inputs and a pair of buttons. */
class PhoneDialog final : public ZkDialog {
 public:
  void initUi() override {
    ZkDialog::initUi();
    setTitle(say("Bind a phone", "绑定手机"));
    closeButton()->show();
    contentLayout()->setSpacing(dpiScale(28));
    contentLayout()->addWidget(greyLabel(
        say("Bind a phone number to keep your account safe.", "绑定手机号，保护您的账号安全。"),
        content()));
    phone_ = new ZkLineEdit(content());
    phone_->setObjectName("phone");
    phone_->setPlaceholderText(say("Phone number", "请输入手机号"));
    code_ = new ZkLineEdit(content());
    code_->setObjectName("code");
    code_->setText("12");
    code_->setError(true);
    contentLayout()->addWidget(phone_);
    contentLayout()->addWidget(code_);

    auto* row = new QHBoxLayout;
    row->setSpacing(dpiScale(33));
    cancel_ = new ZkNormalPushButton(content());
    cancel_->setText(zkText("Cancel"));
    confirm_ = new ZkKeyPushButton(content());
    confirm_->setObjectName("confirm");
    confirm_->setText(zkText("Confirm"));
    confirm_->setActive(true);
    for (QPushButton* button :
         {static_cast<QPushButton*>(cancel_), static_cast<QPushButton*>(confirm_)}) {
      button->setFixedWidth(dpiScale(319));
      row->addWidget(button);
    }
    contentLayout()->addLayout(row);
    connect(phone_, &QLineEdit::textChanged, this,
            [this](const QString& text) { confirm_->setActive(text.isEmpty()); });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    connect(confirm_, &QPushButton::clicked, this, [this] {
      report("dialog: confirmed " + phone_->text().toStdString());
      close();
    });
  }

  QWidget* confirmButton() const { return confirm_; }

 protected:
  void updateUi() override {
    ZkDialog::updateUi();
    phone_->updateUi();
    code_->updateUi();
  }

 private:
  ZkLineEdit* phone_ = nullptr;
  ZkLineEdit* code_ = nullptr;
  ZkNormalPushButton* cancel_ = nullptr;
  ZkKeyPushButton* confirm_ = nullptr;
};

/** A box with an icon, as the payment windows show after a payment. */
class NoticeBox final : public ZkMessageBoxWithIcon {
 public:
  NoticeBox() { createButtons(); }

 protected:
  void createButtons() override {
    auto* back = new ZkKeyPushButton(content_);
    back->setObjectName("back");
    back->setFixedWidth(dpiScale(456));
    back->setText(say("Back to game", "返回游戏"));
    contentLayout_->addWidget(back, 0, Qt::AlignHCenter);
    connect(back, &QPushButton::clicked, this, &QWidget::close);
  }
};

/** A dialog around the QR images and a picture fetched from the services. */
class QrDialog final : public ZkDialog {
 public:
  void initUi() override {
    ZkDialog::initUi();
    setTitle(say("Scan to log in", "扫码登录"));
    closeButton()->show();
    auto* row = new QHBoxLayout;
    row->setSpacing(dpiScale(40));
    auto* fresh = column(row, say("Scan with the app", "请使用手机应用扫码"));
    fresh->createQRcodeImage((services + "/qr/login?ticket=sample-7f3a").c_str(), dpiScale(12));
    column(row, say("The code has expired", "二维码已过期"))
        ->setImage(QImage(skinImage("common/qrcode_disable.png")));
    contentLayout()->addLayout(row);

    auto* icon = new QtPicture(content());
    icon->setObjectName("appIcon");
    icon->setFixedSize(dpiScale(QSize(96, 96)));
    icon->setDefaultImage(skinImage("common/success_icon.png"));
    icon->setUrl(toQString(services + "/pages/login/game_app/icon.svg"));
    contentLayout()->addWidget(icon, 0, Qt::AlignHCenter);
  }

 private:
  QrencodeWidget* column(QHBoxLayout* row, const QString& caption) {
    auto* cell = new QVBoxLayout;
    auto* code = new QrencodeWidget(content());
    code->setFixedSize(dpiScale(QSize(300, 300)));
    cell->addWidget(code, 0, Qt::AlignHCenter);
    auto* label = greyLabel(caption, content());
    label->setAlignment(Qt::AlignCenter);
    cell->addWidget(label);
    row->addLayout(cell);
    return code;
  }
};

/** Nine-grids of the welcome strip and the tooltip bubble at several sizes. */
class NineGridDialog final : public ZkDialog {
 public:
  void initUi() override {
    ZkDialog::initUi();
    setTitle(say("Nine-grid images", "九宫格图片"));
    closeButton()->show();
    contentLayout()->setSpacing(dpiScale(24));
    for (const int width : {160, 360, 640}) {
      strip("common/welcome_bg_2.png", {35, 0, 35, 0}, QSize(width, 84));
    }
    strip("common/tooltip_bottom.png", {10, 10, 10, 10}, QSize(480, 120));
  }

 private:
  void strip(const char* image, QMargins borders, QSize size) {
    auto* grid = new GridImageWidget(content());
    grid->setImage(skinImage(image), borders.left(), borders.top(), borders.right(),
                   borders.bottom(), 0, 0, size.width(), size.height(), true);
    grid->setFixedSize(dpiScale(size));
    contentLayout()->addWidget(grid, 0, Qt::AlignHCenter);
  }
};

/** Holds a toast in the middle of the game window. */
QWidget* toastHost() {
  auto* host = keep(new QWidget);
  host->setObjectName("ToastHost");
  host->setAttribute(Qt::WA_TransparentForMouseEvents);
  host->setAttribute(Qt::WA_DeleteOnClose);
  addWidget_Trellis(host, nullptr);
  return host;
}

template <class Dialog>
Dialog* showDialog() {
  auto* dialog = keep(new Dialog);
  dialog->initUi();
  addWidget_Trellis(dialog, nullptr);
  return dialog;
}

void showChoice() {
  auto* box = keep(new ZkMessageBoxEx);
  box->showMessageBox(
      zkText("System notification"),
      say("<p>Your order is still being confirmed.</p><p>Return to the game anyway?</p>",
          "<p>您的订单仍在确认中。</p><p>确定要返回游戏吗？</p>"),
      zkText("Cancel"), zkText("Confirm"),
      [](MessageBoxEvent event) { report("choice: button " + std::to_string(event)); });
  report("choice: returned");
}

void showMessage() {
  const QString link = toQString(services + "/pages/zksdk/account.html");
  auto* box = keep(ZkMessageBox::showMessage(
      zkText("System notification"),
      fillRichText(say("<p>Your account is protected by a phone number.</p>"
                       "<p>See <a style='color:#0098DC;text-decoration:none' href=\"%1\">account "
                       "security</a> for its devices.</p>",
                       "<p>您的账号已绑定手机号。</p>"
                       "<p>可在<a style='color:#0098DC;text-decoration:none' href=\"%1\">账号安全"
                       "</a>中查看登录设备。</p>"),
                   {link})));
  box->setOpenUrlInSdk(true);
  QObject::connect(box, &ZkMessageBox::buttonClicked, [] { report("message: confirmed"); });
}

void showNotice() {
  auto* box = keep(new NoticeBox);
  box->setTitle(say("Payment", "支付"));
  box->setIcon(skinImage("common/success_icon.png"));
  box->setContent(say("Payment successful", "支付成功"));
  box->setTip(say("The gems arrive in your bag within a minute.", "宝石将在一分钟内到账。"));
  box->setCloseButtonVisible(true);
  addWidget_Trellis(box, nullptr);
}

void showToolTip() {
  auto* dialog = showDialog<PhoneDialog>();
  QTimer::singleShot(0, dialog, [dialog] {
    ZkToolTip::showToolTip(say("Enter a phone number first", "请先输入手机号"),
                           dialog->confirmButton(), ZkToolTip::Side::Bottom,
                           ZkToolTip::Placement::Above);
  });
}

void showToast() {
  QWidget* host = toastHost();
  ZkToast::showToast(say("Verification code sent", "验证码已发送"), 2000, host);
  QTimer::singleShot(2500, host, &QWidget::close);
}

void openAccountPage() {
  AccountPages::instance().setMessageHandler(
      [](const QString& type, const QString&) { report("web: " + type.toStdString()); });
  AccountPages::instance().open(toQString(services + "/pages/zksdk/account.html"), "");
  shown().push_back(AccountPages::instance().window());
}

void openMissingPage() {
  AccountPages::instance().open(toQString(services + "/pages/zksdk/missing.html"), "");
  shown().push_back(AccountPages::instance().window());
}

void closeAll() {
  ZkToolTip::hideToolTip();
  loading().showFullLoading(false);
  GameProtocol::instance().closeProtocolWidget();
  for (const QPointer<QWidget>& widget : shown()) {
    if (widget) widget->close();
  }
  shown().clear();
}

const std::map<std::string, void (*)()>& showings() {
  static const std::map<std::string, void (*)()> table{
      {"dialog", [] { showDialog<PhoneDialog>(); }},
      {"message", showMessage},
      {"choice", showChoice},
      {"notice", showNotice},
      {"toast", showToast},
      {"tooltip", showToolTip},
      {"loading", [] { loading().showFullLoading(true); }},
      {"consent",
       [] {
         GameProtocol::instance().showProtocolWidget<GameProtocolWidget, GameProtocolMessageBox>();
       }},
      {"welcome", [] { keep(EnterGameToast::showWelcome("138****8000")); }},
      {"qr", [] { showDialog<QrDialog>(); }},
      {"web", openAccountPage},
      {"weberror", openMissingPage},
      {"ninegrid", [] { showDialog<NineGridDialog>(); }},
  };
  return table;
}

void fitGame() {
  int height = 0;
  int width = 0;
  getGameWindowSize_Trellis(&height, &width);
  SkinAssist::instance().fitGameWidth(width);
}

void setUp() {
  SkinAssist::instance().setSkin(zkSdkSkin());
  fitGame();
  loadWidgetCatalogue(chinese ? "zh-cn" : "en-us");
  report("gallery: ready");
}

}  // namespace

void ZkGallery_Start(const char* language, const char* servicesAddress,
                     ZkGalleryCallback onResult) {
  // What the widgets log, in the player's home, where a test reads how they dealt with a page.
  if (const char* home = std::getenv("HOME")) {
    log::toFile({.name = "zk_gallery", .file = std::filesystem::path(home) / "zk_gallery.log"});
  }
  reportTo = onResult;
  services = textOf(servicesAddress);
  chinese = textOf(language).starts_with("zh");
  const auto onResize = [](int, int, int width, int) {
    SkinAssist::instance().fitGameWidth(width);
  };
  if (init_Trellis(nullptr, setUp, nullptr, nullptr, onResize) == trellis::kRunning) {
    workAsynPluginThread_Trellis(setUp);
  }
}

void ZkGallery_Show(const char* widget) {
  workAsynPluginThread_Trellis([name = textOf(widget)] {
    const auto showing = showings().find(name);
    if (showing == showings().end()) return report("gallery: no widget " + name);
    showing->second();
  });
}

void ZkGallery_SetLanguage(const char* language) {
  workAsynPluginThread_Trellis([code = textOf(language)] {
    chinese = code.starts_with("zh");
    loadWidgetCatalogue(toQString(code));
    report("gallery: language " + code);
  });
}

void ZkGallery_CloseAll() {
  workAsynPluginThread_Trellis([] {
    closeAll();
    report("gallery: closed");
  });
}
