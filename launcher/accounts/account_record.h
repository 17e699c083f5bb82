#pragma once

#include <cstdint>
#include <string>

namespace gsk::launcher {

enum class LoginWay { Unknown = -1, Password = 1, OneTimeCode = 2, QrCode = 3, CachedToken = 4 };

/** An account, as stored or as a login produced it. */
struct AccountRecord {
  /** Not positive for an account that is known by its game_open_id alone. */
  int64_t uid = 0;
  std::string uname;
  std::string game_open_id;
  /** In the clear. */
  std::string access_key;
  std::string face_url;
  /** See GetHeadIconPath. */
  std::string face_img_path;
  std::string game_id;
  std::string login_qrcode_platform;
  /** Never stored. */
  LoginWay login_way = LoginWay::Unknown;
  /** Milliseconds since 1970. */
  int64_t login_timestamp = 0;
};

}  // namespace gsk::launcher
