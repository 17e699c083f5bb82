#include "common/base/log.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "sandbox/stage/wait.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

using namespace ::testing;
namespace fs = std::filesystem;

class LogFileTest : public Test {
 protected:
  explicit LogFileTest(size_t bytesPerFile = 1024 * 1024) {
    // As most users have it: without the kit's care, others could read what it writes.
    ::umask(022);
    EXPECT_TRUE(log::toFile({.name = "test",
                             .file = folder / "logs/a.log",
                             .pattern = "[%l][%!]%v",
                             .bytesPerFile = bytesPerFile,
                             .rotatedFiles = 2}));
  }

  fs::path file(int rotated = 0) const {
    return folder / "logs" / (rotated == 0 ? "a.log" : fmt::format("a.{}.log", rotated));
  }

  std::vector<std::string> lines(int rotated = 0) const {
    std::vector<std::string> lines = split(os::readFile(file(rotated)).value_or(""), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  TempFolder folder;
};

class RotatingLogTest : public LogFileTest {
 protected:
  RotatingLogTest() : LogFileTest(64 * 1024) {}
};

TEST_F(RotatingLogTest, CutsAHugeValueWithItsLengthAndBeginsEachFileWithTheVersion) {
  LOG_VERSION("version:{}", "1.2.3");
  for (const char letter : {'x', 'y'}) {
    LOG_INFO("sendMsg fail:{}", std::string(16 * 1024 * 1024, letter));
  }
  // Enough to start two files after those of the huge values.
  for (int line = 0; line < 2000; ++line) LOG_INFO("line {} of the rest", line);

  const auto cut = [](char letter) {
    return "[info][TestBody]sendMsg fail:" + std::string(log::kLongestText - 13, letter) +
           "… (16777229 bytes)";
  };
  std::vector<std::string> all;
  for (int rotated = 2; rotated >= 0; --rotated) {
    const std::vector<std::string> inFile = lines(rotated);
    ASSERT_FALSE(inFile.empty()) << file(rotated);
    EXPECT_EQ(inFile.front(), "[info][TestBody]version:1.2.3") << file(rotated);
    all.insert(all.end(), inFile.begin(), inFile.end());
  }
  EXPECT_THAT(all, Contains(cut('x')));
  EXPECT_THAT(all, Contains(cut('y')));
  EXPECT_THAT(all, Contains("[info][TestBody]line 1999 of the rest"));
}

TEST_F(LogFileTest, KeepsAValueAtTheBoundWholeAndCutsNoCharacter) {
  const std::string bound(log::kLongestText, 'a');
  LOG_INFO("{}", bound);
  // Three bytes a character: the bound falls inside one.
  std::string wide;
  while (wide.size() <= log::kLongestText) wide += "字";
  LOG_INFO("{}", wide);
  EXPECT_THAT(lines(), ElementsAre("[info][TestBody]" + bound,
                                   "[info][TestBody]" + wide.substr(0, log::kLongestText - 2) +
                                       fmt::format("… ({} bytes)", wide.size())));
}

TEST_F(LogFileTest, FilesAreForTheirOwnerAlone) {
  LOG_INFO("a line");
  const auto mode = [](const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 0777;
  };
  EXPECT_EQ(mode(file()), 0600u);

  // One written before, by someone else's care, is closed up too.
  const fs::path older = folder / "older/a.log";
  os::replaceFile(older, "before\n", os::FileAccess::Everyone);
  ASSERT_TRUE(log::toFile({.name = "test", .file = older, .bytesPerFile = 100, .rotatedFiles = 1}));
  for (int line = 0; line < 20; ++line) LOG_INFO("line {}", line);
  EXPECT_EQ(mode(older), 0600u);
  EXPECT_EQ(mode(folder / "older/a.1.log"), 0600u);
}

TEST_F(LogFileTest, CountsLinesThatRepeatTheOneBefore) {
  for (int round = 0; round < 1000; ++round) LOG_WARN("a page asked for an alert");
  LOG_WARN("another line");
  LOG_WARN("a page asked for an alert");
  for (int round = 0; round < 3; ++round) LOG_ERROR("a page asked for an alert");
  EXPECT_THAT(
      lines(),
      ElementsAre("[warning][TestBody]a page asked for an alert",
                  "[warning][TestBody]a page asked for an alert (repeated 999 times)",
                  "[warning][TestBody]another line", "[warning][TestBody]a page asked for an alert",
                  "[error][TestBody]a page asked for an alert"));

  // With nothing after it, the count comes when the interval is over.
  sandbox::await("the count", [&] {
    return lines().back() == "[error][TestBody]a page asked for an alert (repeated 2 times)";
  });
  EXPECT_THAT(lines(), SizeIs(6));
}

}  // namespace
}  // namespace gsk::test
