#include "tests/support/page_dialogs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>

#include "sandbox/stage/wait.h"

namespace gsk::test {
namespace {

constexpr char kLockedPath[] = "/pages/locked.html";

void runScript(const DialogScene& scene, const std::string& script) {
  scene.services.runInPage(scene.page, script);
}

/** Lays an input of this type over the whole page and clicks it, as the player would: the engine
 *  opens a chooser only for the player. */
void clickInput(const DialogScene& scene, const std::string& type) {
  scene.services.evaluate(
      scene.page, "document.body.insertAdjacentHTML('beforeend', '<input type=" + type +
                      " style=\"position:fixed;left:0;top:0;width:100vw;height:100vh;opacity:0.01;"
                      "z-index:2147483647\">')");
  scene.player.click(scene.view);
}

void frameThatAsksToSignIn(const DialogScene& scene) {
  scene.services.script(kLockedPath,
                        {.status = 401,
                         .body = "locked",
                         .contentType = "text/html",
                         .headers = {{"WWW-Authenticate", R"(Basic realm="sandbox")"}}});
  scene.services.evaluate(scene.page,
                          "document.body.insertAdjacentHTML('beforeend', '<iframe src=\"" +
                              scene.services.http() + kLockedPath + "\"></iframe>')");
}

constexpr std::array kDialogs{
    PageDialog{"alert", "asked for an alert", ".QMessageBox",
               [](const DialogScene& scene) { runScript(scene, "alert('Gift claimed')"); }},
    PageDialog{"confirm", "asked for a confirmation", ".QMessageBox",
               [](const DialogScene& scene) { runScript(scene, "confirm('Leave the queue?')"); }},
    PageDialog{"prompt", "asked for a text", ".QInputDialog",
               [](const DialogScene& scene) { runScript(scene, "prompt('Your name', 'Wren')"); }},
    PageDialog{"file chooser", "asked for files", ".QFileDialog",
               [](const DialogScene& scene) { clickInput(scene, "file"); }},
    PageDialog{"colour chooser", "asked for a colour", ".QColorDialog",
               [](const DialogScene& scene) { clickInput(scene, "color"); }},
    PageDialog{"sign-in", "asked for a user name and password", "", frameThatAsksToSignIn},
};

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

std::span<const PageDialog> pageDialogs() {
  return kDialogs;
}

void raiseAndAwaitAnswer(const PageDialog& dialog, const DialogScene& scene) {
  const size_t before = occurrences(scene.log(), dialog.answered);
  const auto answered = [&] { return occurrences(scene.log(), dialog.answered) > before; };
  const auto boxShown = [&] { return *dialog.box && scene.player.find(dialog.box); };
  dialog.raise(scene);
  sandbox::await(std::string("an answer to the page's ") + dialog.name,
                 [&] { return answered() || boxShown(); });
  EXPECT_TRUE(answered()) << "the engine showed its own box for the page's " << dialog.name;
}

void closeAfterEachDialog(const WebWindow& window, const DialogScene& scene,
                          sandbox::Inbox<std::string>& results) {
  const size_t before = results.all().size();
  size_t turn = 0;
  for (const PageDialog& dialog : pageDialogs()) {
    SCOPED_TRACE(dialog.name);
    window.open();
    scene.player.await(window.view);
    raiseAndAwaitAnswer(dialog, scene);
    window.closings[turn++ % window.closings.size()]();
    EXPECT_EQ(results.next(), window.closed);
    scene.player.awaitGone(window.view);
  }
  EXPECT_EQ(results.all().size(), before + pageDialogs().size());
  window.open();
  raiseAndAwaitAnswer(pageDialogs().front(), scene);
}

}  // namespace gsk::test
