#include "launcher/ipc/wire.h"

#include <gmock/gmock.h>

#include "common/base/text.h"
#include "launcher/ipc/words.h"

namespace gsk::ipc {
namespace {

using namespace ::testing;
using namespace std::string_literals;

constexpr std::string_view kKey = "fourteen bytes";

std::string xored(std::string body) {
  for (size_t i = 0; i < body.size(); ++i) body[i] ^= kKey[i % 14];
  return body;
}

std::string payload(uint32_t plainLength, const std::string& body) {
  return words({plainLength, static_cast<uint32_t>(body.size())}) + xored(body);
}

TEST(LauncherWire, RecordsHaveTheAgreedBytes) {
  EXPECT_EQ(toHex(*EncodeRecord(NodeRequestRecord{0x0A0B0C0D, 2, 3})),
            "01100000ffffffff0d0c0b0a0200000003000000");
  EXPECT_EQ(toHex(*EncodeRecord(NodeHeartbeatRecord{5})), "02100000ffffffff05000000");

  std::string frame(14013, '\0');
  frame.replace(0, 19, *fromHex("01f00000ffffffff300b000002000000") + "A.B");
  frame.replace(276, 2, "hi");
  EXPECT_EQ(EncodeRecord(ProtobufFrame{"A.B", "hi"}), frame);

  EXPECT_TRUE(EncodeRecord(ProtobufFrame{std::string(259, 'n'), std::string(2600, 'm')}));
  EXPECT_FALSE(EncodeRecord(ProtobufFrame{std::string(260, 'n'), ""}));
  EXPECT_FALSE(EncodeRecord(ProtobufFrame{"n", std::string(2601, 'm')}));
}

TEST(LauncherWire, PayloadIsTrimmedPaddedAndScrambled) {
  const std::tuple<size_t, int, int> cases[] = {{15, 3, 5}, {16, 6, 9}, {63, 6, 9}, {64, 8, 15}};
  for (const auto& [length, least, most] : cases) {
    const std::string kept(length, 'r');
    std::set<int> pads;
    for (int round = 0; round < 500; ++round) {
      const std::string sent = ScramblePayload(padded(kept, 100), kKey);
      const std::string body = xored(sent.substr(8));
      const int pad = static_cast<unsigned char>(body[0]);
      pads.insert(pad);
      ASSERT_EQ(sent, payload(100, body.substr(0, pad - 1) + char(pad / 2) + kept));
      ASSERT_EQ(UnscramblePayload(sent, kKey), padded(kept, 100));
    }
    EXPECT_EQ(std::pair(*pads.begin(), *pads.rbegin()), std::pair(least, most));
  }
}

TEST(LauncherWire, MalformedPayloadsAndRecordsAreRefused) {
  const std::string pad = "\3?\1";
  ASSERT_EQ(UnscramblePayload(payload(4, pad + "ab"), kKey), "ab\0\0"s);
  for (const std::string& bad : {""s, payload(4, "\1"), payload(4, pad), payload(1, pad + "ab"),
                                 payload(14014, pad + "ab"), payload(4, pad + "ab") + "c",
                                 payload(4, "\3?\2ab"), payload(4, "\0ab"s), payload(4, "\xff?")}) {
    EXPECT_FALSE(UnscramblePayload(bad, kKey)) << toHex(bad);
  }

  const auto frame = [](uint32_t block, uint32_t size, const std::string& name, size_t total) {
    return padded(words({61441, 0, block, size}) + name, total);
  };
  ASSERT_TRUE(DecodeRecord(frame(2864, 2600, "n", 14013)));
  for (const std::string& bad :
       {words({4098}), padded(words({4097}), 24), padded(words({4098}), 20), padded(words({1}), 12),
        frame(0, 0, "n", 14013), frame(2864, 2601, "n", 14013), frame(2864, 0, "n", 14012),
        frame(2864, 0, std::string(260, 'n'), 14013)}) {
    EXPECT_FALSE(DecodeRecord(bad)) << toHex(bad.substr(0, 20));
  }
}

}  // namespace
}  // namespace gsk::ipc
