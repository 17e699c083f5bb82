#include "launcher/login/error_texts.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

namespace gsk::launcher {
namespace {

struct ErrorText {
  int code;
  const char* text;
};

constexpr ErrorText kPasswordTexts[] = {
    {500100, "账号已注销"},
    {-629, "帐号或者密码错误"},
    {-628, "密码不安全，请立即修改密码"},
    {-627, "密码错误"},
    {-626, "用户不存在"},
    {-625, "密码错误次数过多"},
    {-662, "验证码已过期，请重试"},
    {-700, "您未绑定封测资格"},
    {-705, "此帐号未购买游戏，请更换帐号"},
    {-606, "您的密码输错次数超过5次，请稍后再试"},
    {-102, "您的帐号已被封停"},
    {-101, "您的登录态已过期，请重新输入密码登录"},
    {200001, "验证码错误，请重试"},
    {500043, "此账号暂未获得测试资格，无法登录游戏"},
    {-500090, "游戏维护中"},
};

constexpr ErrorText kCodeLoginTexts[] = {
    {60005, "服务器繁忙，请稍后尝试（60005）"},
    {60006, "服务器繁忙，请稍后尝试（60006）"},
    {86002, "首位请不要加0"},
    {86003, "请选择对应的区号"},
    {86004, "手机号不能为空"},
    {86005, "手机号格式错误"},
    {86015, "该手机号在塔维洛有过永久封禁记录，无法再次注册或绑定新账号"},
    {86202, "短信验证码错误"},
    {86205, "短信验证码已过期，请重新发送"},
    {86206, "区号不一致，请重新确认"},
    {86207, "手机号不一致，请重新确认"},
    {86208, "不合法的短信请求"},
    {86300, "手机号已存在，请勿重复注册"},
    {86317, "系统升级中，敬请谅解"},
    {200005, "极验证失败或图形验证失败"},
    {200010, "触发游戏平台风控实时封禁（游戏风控触发）"},
    {500001, "游戏处于封测，账号未激活"},
    {500043, "此账号暂未获得测试资格，无法登录游戏（白名单）"},
    {500100, "账号已注销"},
    {900001, "服务器连接错误(900001)"},
    {-909, "您当前所在区域无法进入游戏，敬请谅解（IP检查）"},
    {-705, "此帐号未购买游戏，请登录已购买游戏的帐号"},
    {-500, "服务器内部错误"},
    {-400, "请求错误(参数不合法，请求方式不正确)"},
    {-102, "账号已被封禁，若有疑问请联系客服（黑名单）"},
};

constexpr ErrorText kQrViewTexts[] = {
    {500100, "账号已注销"},
    {-705, "此帐号未购买游戏，请登录已购买游戏的帐号"},
    {-703, "该账号未激活该游戏，无法登陆"},
};

constexpr ErrorText kSendCodeTexts[] = {
    {66031, "手机号格式错误"},
    {86005, "手机号格式错误"},
    {86002, "首位请不要加0"},
    {86003, "请选择对应的区号"},
    {86004, "手机号不能为空"},
    {86015, "该手机号在塔维洛有过永久封禁记录，无法再次注册或绑定新账号"},
    {86016, "该手机号已被占用"},
    {86200, "短信请求过快，请60秒后重试"},
    {86203, "短信发送次数已达上限"},
    {86204, "短信发送次数过多，请稍后再试"},
    {86300, "手机号已存在，请勿重复注册"},
    {-500, "服务器内部错误"},
    {-400, "请求错误(参数不合法，请求方式不正确)"},
};

constexpr ErrorText kAutoLoginTexts[] = {
    {200001, "验证码错误，请重试"},
    {500043, "此账号暂未获得测试资格，无法登录游戏"},
    {500090, "游戏维护中"},
    {500091, "三无账号"},
    {500100, "账号已注销"},
    {-811, " 账号登录失败，请重试"},
    {-705, "此帐号未购买游戏，请更换帐号"},
    {-700, "您未绑定封测资格"},
    {-662, "验证码已过期，请重试"},
    {-629, "帐号或者密码错误"},
    {-628, "密码不安全，请立即修改密码"},
    {-627, "密码错误"},
    {-626, "用户不存在"},
    {-625, "密码错误次数过多"},
    {-500, "系统错误"},
    {-449, "服务繁忙，请稍后再试"},
    {-102, "您的帐号已被封停"},
    {-101, kTokenExpiredText},
};

constexpr ErrorText kQrWindowTexts[] = {
    {500100, "该账号已注销"},
    {-500, "系统错误"},
    {200001, "验证码错误，请重试"},
    {500043, "此账号暂未获得测试资格"},
    {500090, "游戏维护中"},
    {500091, "三无账号"},
    {-705, "此帐号未购买游戏"},
    {-700, "您未绑定封测资格"},
    {-662, "验证码已过期，请重试"},
    {-629, "帐号或者密码错误"},
    {-628, "密码不安全，请立即修改密码"},
    {-627, "密码错误"},
    {-626, "用户不存在"},
    {-625, "密码错误次数过多"},
    {-449, "服务繁忙，请稍后再试"},
    {-102, "您的帐号已被封停"},
    {-101, "您的登录态已过期"},
};

std::string lookUp(std::span<const ErrorText> table, int code, const std::string& otherwise) {
  const auto row = std::ranges::find(table, code, &ErrorText::code);
  return row == table.end() ? otherwise : row->text;
}

std::string unknownCodeText(int code) {
  return fmt::format("登录失败，请重试(code:{})", code);
}

}  // namespace

std::string LoginErrorText(LoginFamily family, int code) {
  constexpr std::span<const ErrorText> kTables[] = {kPasswordTexts, kCodeLoginTexts, kQrViewTexts};
  return lookUp(kTables[static_cast<int>(family)], code, unknownCodeText(code));
}

std::string SendCodeErrorText(int code, const std::string& serviceMessage) {
  return lookUp(kSendCodeTexts, code, serviceMessage);
}

std::string AutoLoginErrorText(const AutoLoginReply& reply) {
  using namespace reply_code;
  if (isPlayLimit(reply.code)) return reply.limit_alert_message;
  if (reply.code == kConfirmDevice || reply.code == kAccountClosing) return reply.message;
  return lookUp(kAutoLoginTexts, reply.code, unknownCodeText(reply.code));
}

std::string QrWindowErrorText(int code) {
  return lookUp(kQrWindowTexts, code, "系统错误，请重试");
}

}  // namespace gsk::launcher
