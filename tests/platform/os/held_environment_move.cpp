#include "tests/platform/os/held_environment_move.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace gsk::test {
namespace {

enum class Stage { Idle, Armed, Held, Released };

std::atomic<Stage> stage = Stage::Idle;
std::chrono::milliseconds holdBound{0};

// An allocation that takes the block just freed, as another thread's would.
char** reuse(void* freed, size_t size) {
  auto* const block = static_cast<char**>(::malloc(size));
  if (block != freed) {
    ::free(block);
    return nullptr;
  }
  block[0] = const_cast<char*>(HeldEnvironmentMove::kReusedEntry);
  block[1] = nullptr;
  return block;
}

void hold() {
  const auto giveUp = std::chrono::steady_clock::now() + holdBound;
  while (stage == Stage::Held && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
  stage = Stage::Released;
}

}  // namespace

HeldEnvironmentMove::HeldEnvironmentMove(std::chrono::milliseconds bound) {
  holdBound = bound;
  stage = Stage::Armed;
}

HeldEnvironmentMove::~HeldEnvironmentMove() {
  release();
  stage = Stage::Idle;
}

bool HeldEnvironmentMove::happened() const {
  return stage == Stage::Held || stage == Stage::Released;
}

void HeldEnvironmentMove::awaitHeld() const {
  while (!happened()) std::this_thread::yield();
}

void HeldEnvironmentMove::release() {
  Stage held = Stage::Held;
  stage.compare_exchange_strong(held, Stage::Released);
}

}  // namespace gsk::test

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

extern "C" void* __libc_realloc(void* block, size_t size);

// Every reallocation of the process comes here; the C library moves the environment with one.
extern "C" void* realloc(void* block, size_t size) {
  using namespace gsk::test;
  const bool environment = block && block == environ && stage == Stage::Armed;
  const size_t oldSize = environment ? ::malloc_usable_size(block) : 0;
  void* const moved = __libc_realloc(block, size);
  if (!environment || moved == block || !moved) return moved;
  char** const reused = reuse(block, oldSize);
  if (!reused) return moved;  // the next move, then
  stage = Stage::Held;
  hold();
  ::free(reused);
  return moved;
}

#endif
