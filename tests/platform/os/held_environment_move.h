#pragma once

#include <chrono>

namespace gsk::test {

/** Holds up the next thread of this process whose change moves the environment to a new block,
 *  at the worst moment: the C library has freed the old block of pointers and not yet pointed
 *  environ at the new one, as when the system runs something else there. Meanwhile the freed block
 *  is taken by another allocation, which holds one entry of its own, kReusedEntry. The thread goes
 *  on when this is released, or after `bound`. One at a time; not under a sanitizer, which keeps
 *  the allocator to itself. */
class HeldEnvironmentMove {
 public:
  static constexpr char kReusedEntry[] = "GSK_REUSED_BLOCK=1";

  explicit HeldEnvironmentMove(std::chrono::milliseconds bound);
  HeldEnvironmentMove(const HeldEnvironmentMove&) = delete;
  /** Releases the thread held, if any. */
  ~HeldEnvironmentMove();

  /** Whether a thread has been held, and so whether it has been let go. */
  bool happened() const;
  /** Waits until a thread is held. */
  void awaitHeld() const;
  void release();
};

}  // namespace gsk::test
