#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "common/qt/gamepad/gamepad_assist.h"
#include "webview/windows/miniwebview/theme.h"

class QLabel;
class QPushButton;

namespace gsk::glasswing {

/** Back, the page's title, reload and close. The buttons show icons, or the glyphs of a gamepad
 *  with captions. */
class TitleBar : public QWidget {
  Q_OBJECT

 public:
  enum class Action { Back, Reload, Close };

  TitleBar(const Theme& theme, QWidget* parent);

  void setTitle(const QString& title);
  void setReloadEnabled(bool enabled);

  /** The glyphs of this family, or with none the icons. A family without glyphs changes nothing. */
  void UpdateControllerButtons(std::optional<GamepadFamily> family);
  /** Shows the action's glyph as held down or released; over the icons, the PlayStation one. */
  void showGlyphPressed(Action action, bool pressed);

  /** Styles and lays itself out for the present scale. */
  void AdjustUi();

 signals:
  void clicked(gsk::glasswing::TitleBar::Action action);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPushButton* button(Action action) const { return buttons_[static_cast<size_t>(action)]; }
  void showIcon(Action action);
  void showGlyph(Action action);
  void AdjustLayout();

  const Theme theme_;
  std::array<QPushButton*, 3> buttons_{};
  QLabel* const label_;
  QString title_;
  std::optional<GamepadFamily> glyphs_;
};

}  // namespace gsk::glasswing
