// The main function of every test program.

#include <gtest/gtest.h>

#include "tests/support/sanitizer_reports.h"

int main(int count, char** arguments) {
  ::testing::InitGoogleTest(&count, arguments);
  gsk::test::watchSanitizerReports();
  return gsk::test::withLateSanitizerReports(RUN_ALL_TESTS());
}
