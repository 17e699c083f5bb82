#pragma once

#include <QWidget>

namespace gsk::launcher {

/** The invisible strip over the top edge of a page, with refresh and close buttons. Being a child
 *  of its dialog, it moves with it, and the player can drag the dialog by it. */
class CTransparentDlg : public QWidget {
  Q_OBJECT

 public:
  CTransparentDlg(QWidget* owner, bool offersRefresh);

 signals:
  void closeClicked();
  void refreshClicked();

 protected:
  bool eventFilter(QObject* owner, QEvent* event) override;

 private:
  void AttachToOwner();

  QWidget* form_;
};

}  // namespace gsk::launcher
