#include "tests/support/sanitizer_reports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/text.h"
#include "platform/os/files.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

/** Each sanitizer reads its own, and the address sanitizer's leak and undefined-behaviour checks
 *  read theirs as well. A child adds its process number to the path. */
constexpr const char* kOptionVariables[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS",
                                            "TSAN_OPTIONS"};

/** The folder and the process that made it; copies of this process leave it alone at their end. */
struct ReportFolder {
  fs::path path;
  pid_t owner = 0;

  fs::path reportPath() const { return path / "report"; }
  /** Marks a process that the test crashes on purpose. */
  fs::path crashMark(const std::string& process) const { return path / ("crashed." + process); }

  ~ReportFolder() {
    std::error_code ignored;
    if (owner == ::getpid() && fs::is_empty(path, ignored)) fs::remove(path, ignored);
  }
};

ReportFolder& reportFolder() {
  static ReportFolder folder;
  return folder;
}

/** Fails the running test with each report that has come since the last look. The report is
 *  kept, so that the whole of it can be read after a run. */
class ReportWatcher final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    const ReportFolder& folder = reportFolder();
    std::error_code ended;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path, ended)) files.push_back(entry);
    for (const fs::path& file : files) {
      if (file.stem() != "report") continue;
      const std::string text = os::readFile(file).value_or("");
      const std::string process = file.extension().string().substr(1);
      if (fs::exists(folder.crashMark(process)) &&
          text.find("Sanitizer: SEGV on unknown address") != std::string::npos) {
        fs::remove(file, ended);
        continue;
      }
      ADD_FAILURE() << "a sanitizer reported in process " << process << ", started by this test ("
                    << file.string() << "):\n"
                    << text;
      fs::rename(file, fs::path(file) += ".seen", ended);
    }
    // The crashes were this test's.
    for (const fs::path& file : files) {
      if (file.stem() == "crashed") fs::remove(file, ended);
    }
  }
};

}  // namespace

void watchSanitizerReports() {
  if (!kSanitized) return;
  std::string name = (fs::temp_directory_path() / "gsk-sanitizer-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    std::fprintf(stderr, "cannot make a folder for the sanitizers' reports at %s\n", name.c_str());
    std::exit(1);
  }
  ReportFolder& folder = reportFolder();
  folder.path = name;
  folder.owner = ::getpid();
  // This process has read its options already: its own reports stay on its standard error.
  for (const char* variable : kOptionVariables) {
    const std::string options = textOf(std::getenv(variable));
    const std::string path = "log_path=" + folder.reportPath().string();
    ::setenv(variable, (options.empty() ? path : options + ":" + path).c_str(), 1);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new ReportWatcher);
}

void reportSanitizerFindingsOfThisCopy() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  if (!reportFolder().path.empty()) {
    static const std::string path = reportFolder().reportPath().string();
    __sanitizer_set_report_path(path.c_str());
  }
#endif
}

void crashOnPurpose(int process, int signal) {
  if (!reportFolder().path.empty()) {
    os::replaceFile(reportFolder().crashMark(std::to_string(process)), "");
  }
  ::kill(process, signal);
}

}  // namespace gsk::test
