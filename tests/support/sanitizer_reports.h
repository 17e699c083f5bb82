#pragma once

namespace gsk::test {

/** Whether this program was built with a sanitizer. */
inline constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

/** Under a sanitizer, sends the reports of every program that this test program starts, however
 *  far down, to a folder of their own, and fails the test that was running when one came. The
 *  program's own reports still end it on its standard error. Call once, before the first test;
 *  without a sanitizer it does nothing. */
void watchSanitizerReports();

/** After the last test: waits for the programs that the tests started, however far down, to end,
 *  within a bound, and prints each report that came after the last test's end. Returns `code`, the
 *  test program's, or 1 where there was such a report. Without a sanitizer it returns `code`. */
int withLateSanitizerReports(int code);

/** In a copy of this process that runs a game: sends its reports to the same folder. */
void reportSanitizerFindingsOfThisCopy();

/** Sends a crash's signal to a process, as the tests do to see what a crash leaves. A sanitizer
 *  reports the signal like a crash of its own, which is then no finding. From any process of the
 *  test program. */
void crashOnPurpose(int process, int signal);

}  // namespace gsk::test
