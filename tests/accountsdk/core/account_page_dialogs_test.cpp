// The account library's web window, over the game, outlives a page that asks the player something,
// whether the game closes it, its back button does or the game exits.

#include "sandbox/libraries/zk_gallery/zk_gallery.h"
#include "tests/accountsdk/core/zksdk_fixture.h"
#include "tests/support/page_dialogs.h"

namespace gsk::test {
namespace {

/** The sample game's gallery, which shows the library's own widgets over the game. */
#define GALLERY(name) GSK_ENTRY(gallery, name)

constexpr char kView[] = "QtWebViewInternalWidget > webEngineView";

Inbox<std::string> galleryReports;

void onGalleryReport(const char* text) {
  galleryReports.put(text);
}

TEST_F(ZksdkTest, TheAccountWebWindowOutlivesAPagesDialogsHoweverItCloses) {
  const std::string library = os::libraryFileName("ZkGallery");
  stage.install(buildFolder() / "sandbox" / library, library);
  playGame([&] {
    const os::Library gallery = stage.load("ZkGallery");
    GALLERY(ZkGallery_Start)("en-us", services.http().c_str(), onGalleryReport);
    EXPECT_EQ(galleryReports.next(), "gallery: ready");
    const DialogScene scene{services, player, "zk-account", kView, [&] {
                              return os::readFile(stage.home() / "zk_gallery.log").value_or("");
                            }};
    const auto open = [&] {
      const int loads = services.pageLoads("zk-account");
      GALLERY(ZkGallery_Show)("web");
      services.awaitPage("zk-account", loads + 1);
    };
    const std::function<void()> closings[] = {
        [&] {
          GALLERY(ZkGallery_CloseAll)
          ();
        },
        [&] { player.click("QtWebViewInternalWidget > pushButtonBack"); },
    };
    size_t turn = 0;
    for (const PageDialog& dialog : pageDialogs()) {
      SCOPED_TRACE(dialog.name);
      open();
      raiseAndAwaitAnswer(dialog, scene);
      closings[turn++ % std::size(closings)]();
      player.awaitGone(kView);
    }
    open();
    raiseAndAwaitAnswer(pageDialogs().front(), scene);
  });
}

}  // namespace
}  // namespace gsk::test
