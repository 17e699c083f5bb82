#include <gtest/gtest.h>

#include "accountsdk/core/manage/anti_addiction.h"

namespace gsk::zksdk {
namespace {

/** Milliseconds since 1970 at this time of 2026-12-28 in UTC+8. */
constexpr int64_t chinaTime(int hour, int minute = 0, int second = 0, int millisecond = 0) {
  constexpr int64_t kMidnight = 1798387200000;  // 2026-12-28 00:00 UTC+8
  return kMidnight + ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

struct Moment {
  PlayWindow window;
  int64_t at;
  bool inside;
};

TEST(PlayWindow, BothEndsCountAsInsideAndTwentyFourIsMidnight) {
  for (const auto& [window, at, inside] : {
           Moment{{20, 21}, chinaTime(12), false},
           Moment{{20, 21}, chinaTime(20), true},
           Moment{{20, 21}, chinaTime(21), true},
           Moment{{20, 21}, chinaTime(21, 0, 0, 1), false},
           Moment{{20, 21}, chinaTime(19, 59, 59, 999), false},
           Moment{{20, 24}, chinaTime(23, 59, 59, 999), true},
           Moment{{20, 24}, chinaTime(0, 30), false},
           Moment{{0, 24}, chinaTime(0), true},
           Moment{{0, 24}, chinaTime(23, 59), true},
           Moment{{0, 0}, chinaTime(0, 0, 0, 1), false},
       }) {
    EXPECT_EQ(window.contains(at), inside)
        << window.startHour << " to " << window.endHour << " at " << at;
  }
}

}  // namespace
}  // namespace gsk::zksdk
