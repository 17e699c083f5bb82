#include "sandbox/demo/tour.h"

namespace gsk::sandbox {
namespace {

const Chapter kGame(0, "game", [](Tour& tour) { tour.picture("game"); });

}  // namespace
}  // namespace gsk::sandbox
