#pragma once

#include <QWidget>

class QLabel;

namespace gsk::coreui {

/** One agreement in a list: its name as a link, and a remark if it has changed. */
class ProtocolItemWidget : public QWidget {
  Q_OBJECT

 public:
  ProtocolItemWidget(const char* nameKey, QString link, bool updated, QWidget* parent);

 signals:
  void singalsOpenUrl(const QString& link);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onAdjustUi();

  const char* const nameKey_;
  const QString link_;
  const bool updated_;
  QLabel* const name_;
  QLabel* const tip_;
};

}  // namespace gsk::coreui
