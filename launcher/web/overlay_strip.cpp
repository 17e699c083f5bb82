#include "launcher/web/overlay_strip.h"

#include <QEvent>
#include <QPushButton>

#include "platform/skin/form.h"

namespace gsk::launcher {
namespace {

constexpr int kHeight = 40;

}  // namespace

CTransparentDlg::CTransparentDlg(QWidget* owner, bool offersRefresh)
    : QWidget(owner), form_(skin::loadForm("TransparentWnd.xml", this)) {
  auto* close = skin::findControl<QPushButton>(*form_, "closebtn");
  auto* refresh = skin::findControl<QPushButton>(*form_, "refreshbtn");
  connect(close, &QPushButton::clicked, this, &CTransparentDlg::closeClicked);
  connect(refresh, &QPushButton::clicked, this, &CTransparentDlg::refreshClicked);
  if (!offersRefresh) refresh->hide();
  owner->installEventFilter(this);
  AttachToOwner();
}

bool CTransparentDlg::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize) AttachToOwner();
  return false;
}

void CTransparentDlg::AttachToOwner() {
  setGeometry(1, 1, parentWidget()->width() - 2, kHeight);
  form_->setGeometry(rect());
}

}  // namespace gsk::launcher
