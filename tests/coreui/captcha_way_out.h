#pragma once

#include <functional>
#include <string>

#include "gsk/callbacks.h"
#include "sandbox/stage/player.h"
#include "sandbox/stage/services.h"

namespace gsk::test {

/** Where a test shows captchas: through the library that the game loaded, or through the bridge. */
struct CaptchaScene {
  sandbox::Services& services;
  sandbox::Player& player;
  void (*show)(const char* json, N7CoreUICaptchaCallback onMessage);
  /** What the library has logged. */
  std::function<std::string()> log;
};

// Each expects the captcha callback's messages in `answers` and leaves no captcha up.

/** However the page of a waiting captcha leaves for another document, the captcha ends once, as
 *  closed; its moves within its own document end nothing. */
void expectLeavingThePageEndsTheCaptcha(const CaptchaScene& scene);

/** Escape closes a waiting captcha once. */
void expectEscapeEndsTheCaptcha(const CaptchaScene& scene);

/** A show while a captcha is up shows its page in the same widget, which ends once. */
void expectOneCaptchaAtATime(const CaptchaScene& scene);

}  // namespace gsk::test
