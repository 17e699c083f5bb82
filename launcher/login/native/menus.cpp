#include "launcher/login/native/menus.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include "common/base/clock.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "platform/skin/form.h"

namespace gsk::launcher {
namespace {

constexpr QSize kMenuSize(410, 228);
constexpr int kCountryRowHeight = 49;

}  // namespace

using skin::findControl;

PopupList::PopupList(QWidget& owner, const char* skinFile, const char* listName)
    : QWidget(&owner, Qt::Popup) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Or a click on the button that opened it would close it and open it again.
  setAttribute(Qt::WA_NoMouseReplay);
  setWindowTitle("tavelo游戏 扫码自动登录_弹框");
  setFixedSize(kMenuSize);

  QWidget* form = skin::loadForm(skinFile, this);
  form->setGeometry(rect());
  list_ = findControl(*form, listName);
  if (!list_->layout()) new QVBoxLayout(list_);
  list_->layout()->setAlignment(Qt::AlignTop);
}

void PopupList::popUp(QPoint at) {
  move(parentWidget()->mapToGlobal(at));
  setFocus();
  show();
}

void PopupList::addRow(QWidget* row) {
  list_->layout()->addWidget(row);
}

void PopupList::onChoice(QAbstractButton* button, std::function<void()> action) {
  button->setCursor(Qt::PointingHandCursor);
  connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
    QMetaObject::invokeMethod(parentWidget(), action, Qt::QueuedConnection);
    close();
  });
}

CCountryMenuDlg::CCountryMenuDlg(QWidget& owner, const std::vector<CountryEntry>& countries,
                                 const std::function<void(const std::string&)>& select)
    : PopupList(owner, "countrymenu.xml", "mainver") {
  for (const CountryEntry& country : countries) {
    const auto text = QString::fromStdString("+" + country.country_id + " " + country.cname);
    auto* row = new QPushButton(QString(text).replace("&", "&&"));
    row->setObjectName("countrt_btn_" + QString::number(country.id));
    row->setProperty("look", "CountryMenu_Item_Color");
    row->setFixedHeight(kCountryRowHeight);
    onChoice(row, [select, code = country.country_id] { select(code); });
    addRow(row);
  }
}

CCacheUserMenuDlg::CCacheUserMenuDlg(QWidget& owner, const std::vector<AccountRecord>& accounts,
                                     const Choose& select, const Choose& remove)
    : PopupList(owner, "cacheusermenu.xml", "user_list") {
  for (int rank = 0; const AccountRecord& account : accounts) {
    const auto choice = [&](const char* eventId, const Choose& choose) {
      return [=] {
        ReportEvent(eventId, JsonObject({{"gameopenid", account.game_open_id},
                                         {"rank", rank},
                                         {"uid", account.uid}}));
        choose(account);
      };
    };
    QWidget* row = skin::loadForm("cacheuseritem.xml", list());
    findControl<QLabel>(*row, "item_face")->setPixmap(HeadImage(account));
    findControl<QLabel>(*row, "item_name")->setText(QString::fromStdString(account.uname));
    findControl<QLabel>(*row, "item_time")->setText(LastLoginText(account.login_timestamp));
    onChoice(findControl<QPushButton>(*row, "item_btn"),
             choice("cache_history.select.click", select));

    auto* close = findControl<QPushButton>(*row, "close_btn");
    close->setObjectName("close_btn_" + QString::number(rank));
    onChoice(close, choice("cache_history.delete.click", remove));
    addRow(row);
    ++rank;
  }
}

QPixmap HeadImage(const AccountRecord& account) {
  const QPixmap avatar(QString::fromStdString(account.face_img_path), "PNG");
  return avatar.isNull() ? QPixmap(":/skin/head.png") : avatar;
}

QString LastLoginText(int64_t loginTimestamp) {
  using namespace std::chrono;
  constexpr std::pair<milliseconds, const char*> kUnits[] = {
      {days(1), "天"}, {hours(1), "小时"}, {minutes(1), "分钟"}};
  const milliseconds elapsed(epochMilliseconds() - loginTimestamp);
  for (const auto& [length, name] : kUnits) {
    if (elapsed >= length) return "上次登录：" + QString::number(elapsed / length) + name + "前";
  }
  return "上次登录：刚刚";
}

}  // namespace gsk::launcher
