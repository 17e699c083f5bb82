#pragma once

#include <functional>

namespace sample {

/** Starts Glasswing in the host, the first time, and runs `step` once it can open a window. */
void whenWebReady(std::function<void()> step);

}  // namespace sample
