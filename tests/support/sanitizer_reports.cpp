#include "tests/support/sanitizer_reports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "sandbox/stage/programs.h"
#include "sandbox/stage/wait.h"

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

/** A report that came since the last look. */
struct Finding {
  std::string process;
  fs::path file;
  std::string text;
};

/** The reports that have come since the last look, less a crash's that a test caused on purpose.
 *  Each is kept, so that the whole of it can be read after a run. */
std::vector<Finding> newFindings() {
  const ReportFolder& folder = reportFolder();
  std::error_code ended;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder.path, ended)) files.push_back(entry);
  std::vector<Finding> findings;
  for (const fs::path& file : files) {
    if (file.stem() != "report") continue;
    Finding finding{file.extension().string().substr(1), file, os::readFile(file).value_or("")};
    if (fs::exists(folder.crashMark(finding.process)) &&
        finding.text.find("Sanitizer: SEGV on unknown address") != std::string::npos) {
      fs::remove(file, ended);
      continue;
    }
    fs::rename(file, fs::path(file) += ".seen", ended);
    findings.push_back(std::move(finding));
  }
  // The crashes were the last look's.
  for (const fs::path& file : files) {
    if (file.stem() == "crashed") fs::remove(file, ended);
  }
  return findings;
}

/** Fails the running test with each report that has come since the last look. */
class ReportWatcher final : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const Finding& finding : newFindings()) {
      ADD_FAILURE() << "a sanitizer reported in process " << finding.process
                    << ", started by this test or one before (" << finding.file.string() << "):\n"
                    << finding.text;
    }
  }
};

/** Far above the end of a program of the kit whose game has gone, with its leak check. */
constexpr auto kLateEnds = std::chrono::seconds(30);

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

int withLateSanitizerReports(int code) {
  if (reportFolder().path.empty()) return code;
  // Each program that the tests started, however far down, names the folder in its options; a
  // copy of this process that is still running is one of its children.
  const std::string mark = "log_path=" + reportFolder().reportPath().string();
  const auto running = [&] {
    return !sandbox::processesWhoseEnvironmentHolds(mark).empty() ||
           !sandbox::processesWhere([](const fs::path& process) {
              return sandbox::parentOf(std::stoi(process.filename())) == ::getpid();
            }).empty();
  };
  const bool ended = sandbox::waitUntil([&] { return !running(); }, kLateEnds);
  if (!ended) {
    std::fprintf(stderr, "processes that the tests started still run after %lld s\n",
                 static_cast<long long>(kLateEnds.count()));
  }
  const std::vector<Finding> findings = newFindings();
  for (const Finding& finding : findings) {
    std::fprintf(stderr, "a sanitizer reported in process %s after the last test (%s):\n%s\n",
                 finding.process.c_str(), finding.file.c_str(), finding.text.c_str());
  }
  return findings.empty() ? code : 1;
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
