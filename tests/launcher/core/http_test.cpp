#include <future>

#include "common/base/text.h"
#include "launcher/core/net/download.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/net/request_headers.h"
#include "platform/os/files.h"
#include "tests/support/staged_test.h"

namespace gsk::launcher {
namespace {

using namespace ::testing;
using namespace gsk::test;
using namespace std::chrono_literals;

using LauncherHttp = HeadlessTest;

TEST_F(LauncherHttp, RetriesOnlyWhatDidNotArriveWhole) {
  services.script("/flaky", {.body = "fine"});
  services.script("/flaky", {.action = Scripted::Action::Drop, .times = 2});
  services.script("/cut", {.body = "<HTML>half"});
  play([&] {
    CWinHttpClient flaky(services.https() + "/flaky",
                         BuildSdkFormHeaders({"U", "U2\r\nEvil: 1", "6"}));
    flaky.SetPostData("a=1");
    EXPECT_TRUE(flaky.SendRequest(HttpMethod::Post));
    EXPECT_EQ(flaky.GetBody(), "fine");

    CWinHttpClient missing(services.http() + "/missing?q=a 中", BuildFormHeaders());
    EXPECT_TRUE(missing.SendRequest(HttpMethod::Get));
    EXPECT_EQ(missing.GetStatusCode(), 404);

    CWinHttpClient cut(services.http() + "/cut", {});
    EXPECT_FALSE(cut.SendRequest(HttpMethod::Get));
    EXPECT_EQ(cut.GetLastError(), 13);
    EXPECT_TRUE(cut.SendRequest(HttpMethod::Post));
  });
  const auto flaky = services.requests("/flaky");
  ASSERT_EQ(flaky.size(), 3u);
  EXPECT_EQ(flaky[2].body, "a=1");
  EXPECT_THAT(flaky[2].headers, IsSupersetOf({Pair("user-agent", "Mozilla/5.0 Wicket"),
                                              Pair("x-udid", "U"), Pair("x-udid2", "U2")}));
  EXPECT_FALSE(flaky[2].headers.contains("evil"));
  EXPECT_THAT(services.requests("/missing"),
              ElementsAre(Field(&SeenRequest::target, "/missing?q=a%20%E4%B8%AD")));
  EXPECT_THAT(services.requests("/cut"), SizeIs(3 + 1));
}

TEST_F(LauncherHttp, SilentHostTimesOutAndAStopEndsTheWait) {
  services.script("/silent.*", {.action = Scripted::Action::Hold});
  play([&] {
    CWinHttpClient brief(services.http() + "/silent", {});
    brief.SetTimeout(100ms);
    EXPECT_FALSE(brief.SendRequest(HttpMethod::Get));

    std::stop_source stop;
    CWinHttpClient patient(services.http() + "/silent2", {});
    patient.SetTimeout(1h);
    patient.SetStopToken(stop.get_token());
    auto result =
        std::async(std::launch::async, [&] { return patient.SendRequest(HttpMethod::Get); });
    await("the request", [&] { return !services.requests("/silent2").empty(); });
    stop.request_stop();
    EXPECT_FALSE(result.get());
  });
}

TEST_F(LauncherHttp, UntrustedCertificateReceivesNothing) {
  stage.set("tls", "ca_file", "");
  play([&] {
    EXPECT_FALSE(CWinHttpClient(services.https() + "/secret", {}).SendRequest(HttpMethod::Post));
    EXPECT_NE(HttpDownloadFile(services.https() + "/secret", stage.temp() / "icon"), 0);
  });
  EXPECT_THAT(services.requests(), IsEmpty());
}

TEST_F(LauncherHttp, DownloadLeavesAFileOnlyOnSuccess) {
  const auto redirect = [&](const std::string& from, const std::string& to) {
    services.script(from, {.status = 302, .headers = {{"Location", to}}});
  };
  services.script("/hop0", {.body = "icon"});
  for (int hop = 1; hop <= 6; ++hop)
    redirect("/hop" + std::to_string(hop), "/hop" + std::to_string(hop - 1));
  redirect("/local", "file:///etc/passwd");
  play([&] {
    const auto file = stage.temp() / "icon";
    EXPECT_EQ(HttpDownloadFile(services.http() + "/hop6", file), 47);
    EXPECT_EQ(HttpDownloadFile(services.http() + "/missing", file), 404);
    EXPECT_NE(HttpDownloadFile(services.http() + "/local", file), 0);
    EXPECT_NE(HttpDownloadFile("file:///etc/passwd", file), 0);
    EXPECT_EQ(HttpDownloadFile(services.http() + "/hop0", file / "below"), -1);
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(HttpDownloadFile(services.http() + "/hop5", file), 0);
    EXPECT_EQ(os::readFile(file), "icon");
  });
}

}  // namespace
}  // namespace gsk::launcher
