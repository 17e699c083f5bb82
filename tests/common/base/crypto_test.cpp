#include "common/base/crypto.h"

#include "common/base/config_files.h"
#include "common/base/settings.h"
#include "common/base/text.h"
#include "platform/os/files.h"
#include "tests/support/staged_test.h"
#include "tests/support/temp_folder.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;
using namespace crypto;
using Status = SignedText::Status;

const fs::path kPrivateKey = buildFolder() / "keys/config.pem";

std::string openssl(std::vector<std::string> words, std::string_view input) {
  words.insert(words.begin(), "openssl");
  return runProgram(words, input).output;
}

TEST(CryptoTest, AgreesWithTheOpensslProgram) {
  const std::string key(16, 'k');
  for (const std::string& text :
       {std::string(), std::string("a\0中", 5), std::string(100, '\xfe')}) {
    EXPECT_EQ(md5(text), openssl({"md5", "-binary"}, text));
    EXPECT_EQ(sha256(text), openssl({"sha256", "-binary"}, text));
    EXPECT_EQ(hmacSha1(key, text), openssl({"sha1", "-binary", "-hmac", key}, text));
    EXPECT_EQ(base64Encode(text), trim(openssl({"base64", "-A"}, text)));
    EXPECT_EQ(base64Decode(openssl({"base64"}, text)), text);
    EXPECT_EQ((AesCipher{.key = key, .mode = AesCipher::Mode::Ecb}.encrypt(text)),
              openssl({"aes-128-ecb", "-K", toHex(key)}, text));
  }
  const auto enciphered = rsaEncrypt(configPublicKey(), "password");
  EXPECT_EQ(openssl({"pkeyutl", "-decrypt", "-inkey", kPrivateKey}, *enciphered), "password");
}

TEST(CryptoTest, RefusesWhatIsMalformed) {
  for (const char* text : {"a", "a===", "YQ=a", "Y!==", "YQ==YQ=="}) {
    EXPECT_EQ(base64Decode(text), std::nullopt) << text;
  }
  EXPECT_EQ((AesCipher{.key = std::string(16, 'k'), .iv = "short"}.encrypt("x")), std::nullopt);
  EXPECT_EQ(rsaEncrypt("", "x"), std::nullopt);
  EXPECT_EQ(rsaEncrypt(configPublicKey(), std::string(246, 'x')), std::nullopt);

  const std::string key = sha256("key");
  std::string sealed = seal(key, "value", "name").value();
  EXPECT_EQ(unseal(key, sealed, "name"), "value");
  EXPECT_EQ(unseal(key, sealed, "other name"), std::nullopt);
  sealed.back() ^= 1;
  EXPECT_EQ(unseal(key, sealed, "name"), std::nullopt);
}

TEST(SignedFileTest, ToolWritesWhatTheKitReadsAndNothingElseIsAccepted) {
  const TempFolder kit;
  const std::string text = R"({"configs":{"prod":{"verifySign":true}}})";
  fs::copy(sourceFolder() / "config/gsk.ini", kit.path());
  os::replaceFile(kit / "sdk_virad_config.json", text);
  ASSERT_EQ(runProgram({buildFolder() / "bin/gsk_sign", kPrivateKey, kit.path(),
                        kit / "sdk_virad_config.json"})
                .exitCode,
            0);

  const SignedFilePair files{kit / "SDKData/sdk_virad_config.bin",
                             kit / "SDKData/sdk_virad_config.vanta"};
  const std::string data = os::readFile(files.data).value();
  const std::string signature = os::readFile(files.signature).value();
  EXPECT_EQ(data, openssl({"aes-256-cbc", "-iv", "c3a8f1e60b5d9274e18a3f6c0d2b7e95", "-K",
                           "5e0b7d29c4a1f38e6d2b9c70a4e1f5c3b8d06a2e9f47c1b35d8e0a6f2c9b4d71"},
                          text));
  EXPECT_EQ(signature, openssl({"sha256", "-sign", kPrivateKey}, text));

  Settings settings;
  settings.overlay(kit / "gsk.ini");
  const AesCipher cipher = configCipher(ConfigFamily::Sdk, settings);
  EXPECT_EQ(readSignedFile(files, cipher).text, text);
  EXPECT_EQ(readSignedFile(files, configCipher(ConfigFamily::Webview, settings)).status,
            Status::Tampered);

  const std::pair<std::string, std::string> forgeries[] = {
      {data.substr(0, data.size() - 1), signature},
      {"", signature},
      {*cipher.encrypt("{}"), signature},
      {data, ""},
      {data, openssl({"sha256", "-sign", kPrivateKey}, data)},
  };
  for (const auto& [forgedData, forgedSignature] : forgeries) {
    os::replaceFile(files.data, forgedData);
    os::replaceFile(files.signature, forgedSignature);
    const SignedText read = readSignedFile(files, cipher);
    EXPECT_EQ(read.status, Status::Tampered);
    EXPECT_EQ(read.text, "");
  }
  fs::remove(files.data);
  EXPECT_EQ(readSignedFile(files, cipher).status, Status::Missing);
}

}  // namespace
}  // namespace gsk::test
