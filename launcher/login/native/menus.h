#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "launcher/accounts/account_record.h"
#include "launcher/login/service/config_exchanges.h"

class QAbstractButton;

// The drop-down menus of the login window.
namespace gsk::launcher {

/** A list that closes, and deletes itself, after a choice or a click anywhere else. */
class PopupList : public QWidget {
 public:
  /** Opens it at this point of its owner. */
  void popUp(QPoint at);

 protected:
  PopupList(QWidget& owner, const char* skinFile, const char* listName);

  QWidget* list() const { return list_; }
  void addRow(QWidget* row);
  /** The action runs after the list has closed, so it may open a box. */
  void onChoice(QAbstractButton* button, std::function<void()> action);

 private:
  QWidget* list_;
};

class CCountryMenuDlg : public PopupList {
 public:
  CCountryMenuDlg(QWidget& owner, const std::vector<CountryEntry>& countries,
                  const std::function<void(const std::string& callingCode)>& select);
};

class CCacheUserMenuDlg : public PopupList {
 public:
  using Choose = std::function<void(const AccountRecord&)>;

  CCacheUserMenuDlg(QWidget& owner, const std::vector<AccountRecord>& accounts,
                    const Choose& select, const Choose& remove);
};

/** The account's avatar, or the default head while it has none. */
QPixmap HeadImage(const AccountRecord& account);

/** How long ago that login was, in its largest whole unit. */
QString LastLoginText(int64_t loginTimestamp);

}  // namespace gsk::launcher
