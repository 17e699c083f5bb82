#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "accountsdk/core/manage/captcha_web_assist.h"

namespace gsk::zksdk {
namespace {

// The core UI's captcha page reads every parameter as a string, the flags included.
TEST(CaptchaRequest, ParametersAreAllStringsInTheIndentedLayout) {
  BasicCaptcha captcha;
  captcha.success = 1;
  captcha.challenge = "c";
  captcha.gt = "g";
  captcha.new_captcha = true;
  const QByteArray text = captchaRequestText(captcha);
  EXPECT_EQ(text.toStdString(),
            "{\n"
            "    \"challenge\": \"c\",\n"
            "    \"gt\": \"g\",\n"
            "    \"new_captcha\": \"true\",\n"
            "    \"success\": \"1\"\n"
            "}\n");

  captcha.success = 0;
  captcha.new_captcha = false;
  const QJsonObject object = QJsonDocument::fromJson(captchaRequestText(captcha)).object();
  EXPECT_EQ(object["success"], "0");
  EXPECT_EQ(object["new_captcha"], "false");
}

}  // namespace
}  // namespace gsk::zksdk
