// Takes the host program's place. It records its arguments and every message as they come, and
// sends back the second text of each EventLogEventV2("say", text).

#include <cstdio>
#include <map>

#include "platform/os/channel.h"
#include "tests/bridge/doubles/record.h"

using namespace gsk;

int main(int count, char** arguments) try {
  std::map<std::string, std::string> switches;
  for (const std::string argument : std::vector(arguments + 1, arguments + count)) {
    test::recordLine("argument", argument);
    const size_t equals = argument.find('=');
    switches[argument.substr(0, equals)] = argument.substr(equals + 1);
  }

  auto receiver = os::ChannelReceiver::open(switches["-receiver"] + "3DBFAD894A7F");
  os::ChannelSender sender(switches["-sender"] + "3DBFAD894A7F");
  if (!receiver || !sender.send(R"({"ackevent":0,"type":2})")) return 1;

  const os::Wakeup never;
  while (const auto text = receiver->receive(never)) {
    const Json message = Json::parse(*text);
    const Json& data = member(message, "data");
    if (member(data, "name") != "say") {
      test::recordLine("message", *text);
    } else {
      sender.send(data["properties"].get<std::string>());
      test::recordLine("said", "");
    }
  }
} catch (const std::exception& error) {
  std::fprintf(stderr, "wire host: %s\n", error.what());
  return 1;
}
