#include <cstdio>

#include <QPointer>
#include <QTemporaryDir>

#include "accountsdk/core/widgets/enter_game_toast.h"
#include "accountsdk/core/widgets/qrencode_widget.h"
#include "tests/accountsdk/widgets/widget_fixture.h"

namespace gsk::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ToastTest = WidgetTest;

TEST_F(ToastTest, WelcomesByAnEscapedNumberAndIsFreedAfterItsFades) {
  QPointer<zksdk::EnterGameToast> toast = new zksdk::EnterGameToast("<b>138</b>&amp;");
  toast->show();
  EXPECT_THAT(toast->text().toStdString(), HasSubstr("&lt;b&gt;138&lt;/b&gt;&amp;amp;"));
  EXPECT_THAT(toast->text().toStdString(), Not(HasSubstr("<b>")));
  await("the toast to go", [&] { return toast.isNull(); });
}

class QrTest : public WidgetTest {
 protected:
  /** What zbarimg reads in the picture. */
  static std::string decoded(const QImage& image) {
    QTemporaryDir folder;
    const QString file = folder.filePath("code.png");
    EXPECT_TRUE(image.save(file));
    std::FILE* reader = ::popen(("zbarimg --quiet --raw " + file.toStdString()).c_str(), "r");
    std::string text;
    char chunk[256];
    while (const size_t read = std::fread(chunk, 1, sizeof chunk, reader)) text.append(chunk, read);
    ::pclose(reader);
    return text;
  }
};

TEST_F(QrTest, DrawsAReadableCodeInTheWidgetsSquareAndRefitsIt) {
  zksdk::QrencodeWidget widget;
  widget.resize(200, 260);
  widget.show();
  const char text[] = "https://account.example.com/qr?ticket=5f1c&lang=zh-cn";
  widget.createQRcodeImage(text, 9);
  ASSERT_EQ(widget.shownImage().size(), QSize(200, 200));
  EXPECT_EQ(decoded(widget.shownImage()), std::string(text) + "\n");
  // The margin stays white.
  EXPECT_EQ(widget.shownImage().pixelColor(8, 100), Qt::white);

  widget.resize(120, 100);
  EXPECT_EQ(widget.shownImage().size(), QSize(100, 100));

  const QImage before = widget.shownImage();
  widget.createQRcodeImage("again", 60);  // no room inside the margins
  EXPECT_EQ(widget.shownImage(), before);
  widget.createQRcodeImage(std::string(8000, 'x').c_str(), 4);  // too long for any code
  EXPECT_EQ(widget.shownImage(), before);
}

}  // namespace
}  // namespace gsk::test
