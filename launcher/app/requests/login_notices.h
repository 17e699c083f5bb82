#pragma once

#include <cstdint>
#include <string>

#include "launcher/app/main_dlg.h"
#include "launcher/web/message_box.h"

// The small windows that a login request shows before it answers.
namespace gsk::launcher {

/** Shows the text until the player closes it, unless such a message is already open. False if the
 *  game closed it, or the launcher is ending: then the request ends with it. */
bool ShowMessageDlg(CMainDlg& main, const std::string& text, skin::WindowId owner,
                    CMessageDlg::Skin look);

/** Greets a cached account over the game's window. False if the player wants another account. */
bool ShowWelcomeDlg(CMainDlg& main, int64_t uid, const std::string& gameOpenId, int64_t startTime);

}  // namespace gsk::launcher
