#pragma once

#include <QString>

namespace gsk::zksdk {

/** Welcomes the player whose session has just started. Plugin thread. */
void showEnterGameToast(const QString& phone);

}  // namespace gsk::zksdk
