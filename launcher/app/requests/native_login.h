#pragma once

#include "launcher/app/main_dlg.h"
#include "launcher/core/records.h"

namespace gsk::launcher {

/** Logs the newest cached account in if the game allows it, and otherwise runs the login window. */
void OpenNativeLoginDlg(CMainDlg& main, const LoginRequest& request);

}  // namespace gsk::launcher
