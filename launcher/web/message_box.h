#pragma once

#include <string>
#include <vector>

#include "platform/skin/dialog.h"

namespace gsk::launcher {

/** A question with a row of buttons. */
class CMessageBox : public skin::Dialog {
  Q_OBJECT

 public:
  struct Contents {
    std::string title = "提示";
    std::string text;
    QSize size{360, 206};
    /** Left to right. The buttons are named "btn_0", "btn_1" and so on. */
    std::vector<std::string> captions;
    /** Stands out, and is the answer when the box closes without a click. */
    int defaultIndex = 0;
  };

  explicit CMessageBox(const Contents& contents);

  /** The index of the button that the player chose. */
  int DoModal(skin::WindowId owner);

 private:
  void addButton(int index, const std::string& caption);

  std::string title_;
  int answer_;
};

/** A notice with one button that closes it. */
class CMessageDlg : public skin::Dialog {
  Q_OBJECT

 public:
  /** "nativeMegbox.xml", which matches the native login, or "messagedlg.xml". */
  enum class Skin { Native, Plain };

  CMessageDlg(Skin look, const std::string& message);
};

}  // namespace gsk::launcher
