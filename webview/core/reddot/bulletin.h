#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace gsk::glasswing {

/** One bulletin, as the service and the page report it. */
struct Bulletin {
  std::string cid;
  int64_t version = 0;
  bool needRedDot = true;
  bool needPopup = true;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Bulletin, cid, version, needRedDot, needPopup)

}  // namespace gsk::glasswing
