#include "sandbox/libraries/pay/cash_register.h"

#include <algorithm>
#include <utility>

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace gsk::sandbox {
namespace {

struct Product {
  const char* code;
  const char* english;
  const char* chinese;
  const char* price;
};

constexpr Product kProducts[] = {
    {"gems", "Pouch of 300 gems", "300 颗宝石", "¥30.00"},
    {"season_pass", "Season pass", "赛季通行证", "¥68.00"},
};

constexpr char kStyle[] = R"(
  #card { background: white; border-radius: 12px; }
  QLabel { color: #1f2633; font-size: 16px; }
  #title { font-size: 20px; font-weight: 600; }
  #price { color: #2f6bff; font-size: 24px; font-weight: 600; }
  #note { color: #667085; font-size: 13px; }
  QPushButton { min-height: 38px; border: 2px solid transparent; border-radius: 8px; outline: none;
                background: #eef1f6; color: #1f2633; font-size: 15px; }
  QPushButton:hover { background: #e0e5ee; }
  QPushButton:focus { border-color: #9db8ff; }
  #btn_pay { background: #2f6bff; color: white; }
  #btn_pay:hover { background: #2257d9; }
)";

QLabel* label(const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

CashRegister::CashRegister(const QString& productCode, bool chinese,
                           std::function<void(int)> onResult)
    : chinese_(chinese), onResult_(std::move(onResult)) {
  setObjectName("cash_register");
  setAttribute(Qt::WA_DeleteOnClose);
  setStyleSheet(kStyle);

  auto* card = new QFrame;
  card->setObjectName("card");
  card->setFixedWidth(420);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(28, 24, 28, 24);
  column->setSpacing(18);
  column->addWidget(label("title", text("Cash register", "收银台")));
  column->addLayout(productRow(productCode));
  column->addWidget(label(
      "note", text("This is the sandbox: no money changes hands.", "沙盒环境，不会实际扣款。")));
  column->addLayout(buttonRow());
  (new QVBoxLayout(this))->addWidget(card, 0, Qt::AlignCenter);
}

QLayout* CashRegister::productRow(const QString& productCode) const {
  const auto* product =
      std::ranges::find_if(kProducts, [&](const Product& p) { return productCode == p.code; });
  const bool known = product != std::end(kProducts);
  auto* row = new QHBoxLayout;
  row->addWidget(label("product", known ? text(product->english, product->chinese) : productCode),
                 1);
  row->addWidget(label("price", known ? product->price : "¥1.00"));
  return row;
}

QLayout* CashRegister::buttonRow() {
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  const auto add = [&](const char* name, const QString& caption, Code code) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, code] {
      code_ = code;
      close();
    });
    row->addWidget(button);
  };
  add("btn_cancel", text("Cancel", "取消"), kCancelled);
  add("btn_pay", text("Pay", "支付"), kPaid);
  return row;
}

QString CashRegister::text(const char* english, const char* chinese) const {
  return chinese_ ? chinese : english;
}

void CashRegister::closeEvent(QCloseEvent*) {
  if (const auto report = std::exchange(onResult_, nullptr)) report(code_);
}

void CashRegister::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) close();
}

void CashRegister::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 120));
}

}  // namespace gsk::sandbox
