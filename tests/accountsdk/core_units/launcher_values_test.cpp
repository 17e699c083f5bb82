#include "accountsdk/core/manage/launcher_values.h"

#include <gtest/gtest.h>

#include "accountsdk/core/cipher/xxtea.h"
#include "common/base/crypto.h"

namespace gsk::zksdk {
namespace {

constexpr char kKey[] = "Q7#m2K!x";

// Made with an independent XXTEA in Python (the common xxtea library's layout: the key's text
// filled with zeros to 16 bytes, the length in the last word), then Base64.
struct Enciphered {
  const char* base64;
  const char* plain;
};
constexpr Enciphered kSamples[] = {
    {"+8iYdlKLRgdDhazAzFTXdg==", "tok-123456"},
    {"wUxvfgRGATo=", "a"},
    {"R9yECUx9Zpg=", "abcd"},
    {"kh3tryu2Gfo3ZDfHgB07Lg==", "设备令牌"},
};

TEST(LauncherValues, DecodesWhatTheLauncherEnciphered) {
  for (const auto& [base64, plain] : kSamples) {
    EXPECT_EQ(decodeLauncherValue(base64, kKey), plain) << base64;
    EXPECT_EQ(decodeLauncherValue(crypto::base64Encode(xxteaEncrypt(plain, kKey)), kKey), plain);
  }
}

TEST(LauncherValues, DamagedValuesReadAsEmpty) {
  for (const char* damaged : {
           "",              // nothing after the switch
           "wUxvfgRGAT=",   // a length that is no multiple of 4
           "wUxv",          // one word
           "OZM4TGUgMYs=",  // another key
           "wUxvfgRG*To=",  // not Base64
       }) {
    EXPECT_EQ(decodeLauncherValue(damaged, kKey), "") << damaged;
  }
}

TEST(LauncherValues, EachSwitchGoesToItsFieldAndTheLastOneCounts) {
  const LauncherValues values = parseLauncherCommandLine(
      {"-tel=13900000009", "game", "x-tel=1", "-tel =2",
       "-token=+8iYdlKLRgdDhazAzFTXdg==", "-tel=13900000001", "-launcher_device_token=wUxvfgRGATo=",
       "-launcher_3rdparty_nickname=kh3tryu2Gfo3ZDfHgB07Lg==", "-launcher_3rdparty_channel=tap",
       "-launcher_account_id=zk1001", "-launcher_device_token=broken"},
      kKey);
  EXPECT_EQ(values.phone, "13900000001");
  EXPECT_EQ(values.token, "tok-123456");
  EXPECT_EQ(values.deviceToken, "");
  EXPECT_EQ(values.nickname, "设备令牌");
  EXPECT_EQ(values.channel, "tap");
  EXPECT_EQ(values.accountId, "zk1001");

  EXPECT_EQ(parseLauncherCommandLine({"-tel=5"}, kKey).phone, "5") << "the program's own path";
}

}  // namespace
}  // namespace gsk::zksdk
