#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/core/util/stored_value.h"
#include "platform/os/module.h"
#include "sandbox/libraries/thread_limit/thread_limit.h"
#include "sandbox/stage/launcher.h"
#include "tests/support/staged_test.h"

namespace gsk::launcher {
namespace {

using namespace ::testing;
using namespace gsk::test;
using namespace std::chrono_literals;
using Delivery = CEventReporter::Delivery;

using LauncherTelemetry = HeadlessTest;

TEST_F(LauncherTelemetry, RecordsCarryTheContextAndNoSecret) {
  play([&] {
    CEventReporter& reporter = CEventReporter::GetInstance();
    reporter.SetContext(LaunchParams::parse(kLaunchJson));
    reporter.ReportCustom("a.text.api", "a", "not json");
    reporter.SetUserId("u1");
    ReportEvent("pay.health.api", JsonObject({{"url", "/can.pay?access_key=k3y&uid=1"}}));
    reporter.ReportSdkLog("Login", "access_key=k3y");
    reporter.ReportSdkAction("show_qr_login");
    reporter.Shutdown(kPatience);
  });
  const Json text = launcherEvents(services, "a.text.api").at(0).kvs;
  EXPECT_THAT(
      (std::vector{text["extensions"], text["my_extensions"], text["log_type"], text["uid"]}),
      ElementsAre("", "not json", "CURSTOM", ""));

  Json kvs = launcherEvents(services, "pay.health.api").at(0).kvs;
  std::string hardware;
  for (const char* name : {"base_board_serial", "cpu_serial", "mac_id", "system_uuid"}) {
    hardware += kvs.at(name).get<std::string>();
    kvs.erase(name);
  }
  EXPECT_THAT(kvs["udid"].get<std::string>(),
              StrCaseEq(runProgram({"openssl", "md5", "-r"}, hardware).output.substr(0, 32)));
  const std::string udid2 = kvs["udid2"];
  EXPECT_THAT(udid2, MatchesRegex("[0-9A-F]{32}"));
  for (const char* name : {"udid", "udid2", "pf_ver", "log_time"}) EXPECT_EQ(kvs.erase(name), 1u);
  EXPECT_EQ(kvs, Json::parse(R"({"bd_id":"","channel_id":"84","event_id":"pay.health.api",
      "extensions":"{\"url\":\"/can.pay?access_key=***&uid=1\"}","game_id":"1001",
      "game_version":"2.4.0","log_type":"PRODUCT","my_extensions":"","one_sdk_ver":"1.7.0",
      "page_name":"pay","project_name":"WKT","sdk_type":"11","sdk_ver":"5.0.5","uid":"u1"})"));
  EXPECT_THAT(launcherLineLogs(services),
              UnorderedElementsAre("Login: access_key=***", "show_qr_login"));

  play([&] { EXPECT_EQ(CEventReporter::GetInstance().identity().udid2, udid2); });
}

TEST_F(LauncherTelemetry, OnlyStatus200CountsAndTheBackupComesSecond) {
  stage.set("hosts", "collector_backup", services.stranger());
  services.script(kCollectorPath, {.status = 204, .times = 1});
  play([&] {
    EXPECT_TRUE(CEventReporter::GetInstance().Report("a.b.api", "a", "", Delivery::Now));
    services.script(kCollectorPath, {.status = 500});
    EXPECT_FALSE(CEventReporter::GetInstance().Report("a.lost.api", "a", "", Delivery::Now));
  });
  const auto posts = services.requests(kCollectorPath);
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_THAT(services.http(), EndsWith(posts[0].headers.at("host")));
  EXPECT_THAT(services.stranger(), EndsWith(posts[1].headers.at("host")));
  EXPECT_EQ(posts[0].body, posts[1].body);
}

TEST_F(LauncherTelemetry, StoredRowsAreRetriedInOrderAndMessagesGetANewDate) {
  stage.set("keys", "launcher_storage_key", "0123456789abcdef");
  play([&] {
    const auto file = stage.temp() / "log.db";
    RetryStore store;
    ASSERT_TRUE(store.open(file));
    const Database database = Database::open(file).value();
    for (const char* record : {"first", "first", "second"}) store.park(record);
    const char* wrongType = R"({"logs":[{"kvs":{"msgId":"x"}}]})";
    for (const std::string& row :
         {*AesEncryptToHex(R"({"logs":[{"ts":5,"kvs":{"msgId":7,"msgDate":"old"}}]})"),
          *AesEncryptToHex(wrongType), std::string("' OR '")}) {
      database.execute("insert into FailedSDKLineLog values (?)", {row});
    }

    Inbox<std::string> posted;
    std::atomic<int> refusals = 2;
    store.startRetrying(
        [&](const std::string& record, const std::stop_token&) {
          posted.put(record);
          return record != "first" || refusals-- <= 0;
        },
        1ms);
    await("empty tables", [&] {
      return database.query("select * from FailedLog union select * from FailedSDKLineLog")
          ->empty();
    });
    store.close();
    EXPECT_FALSE(store.park("too late"));

    std::vector<std::string> parked, messages;
    for (const std::string& record : posted.all()) {
      (record == "first" || record == "second" ? parked : messages).push_back(record);
    }
    EXPECT_THAT(parked, ElementsAre("first", "first", "first", "second"));
    EXPECT_THAT(
        messages,
        ElementsAre(ContainsRegex(R"("msgDate":"20[-0-9]{8} [:0-9]{8}","msgId":7,.*"ts":5)"),
                    wrongType, ""));
  });
}

TEST_F(LauncherTelemetry, RecordWithNoThreadToPostItIsParkedAndPostedByTheNextStart) {
  stage.set("keys", "launcher_storage_key", "0123456789abcdef");
  // Where the reporter parks records: beside this program, as beside the launcher.
  const std::filesystem::path parked = os::moduleFolder() / "RUDiz.db";
  std::filesystem::remove(parked);
  const struct Removed {
    const std::filesystem::path& file;
    ~Removed() { std::filesystem::remove(file); }
  } removed{parked};
  play([&] {
    CEventReporter& reporter = CEventReporter::GetInstance();
    ASSERT_TRUE(reporter.OpenLogDatabase());
    gsk_sandbox_limitThreads(0);
    EXPECT_TRUE(reporter.Report("a.parked.api", "a"));
    EXPECT_GT(gsk_sandbox_refusedThreads(), 0);
    gsk_sandbox_limitThreads(-1);
    reporter.Shutdown(kPatience);
  });
  EXPECT_THAT(launcherEvents(services, "a.parked.api"), IsEmpty());
  play([&] {
    CEventReporter& reporter = CEventReporter::GetInstance();
    ASSERT_TRUE(reporter.OpenLogDatabase());
    reporter.RetryParkedRecords();
    await("the parked record's post",
          [&] { return !launcherEvents(services, "a.parked.api").empty(); });
    reporter.Shutdown(kPatience);
  });
  EXPECT_THAT(launcherEvents(services, "a.parked.api"), SizeIs(1));
}

}  // namespace
}  // namespace gsk::launcher
