#pragma once

#include "sandbox/game/canvas.h"

namespace sample {

/** Hills at dusk: something for the kit's windows to appear over. */
void drawScene(Canvas& canvas);

}  // namespace sample
