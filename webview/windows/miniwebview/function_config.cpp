#include "webview/windows/miniwebview/function_config.h"

#include "common/base/log.h"
#include "webview/core/strict_json.h"

namespace gsk::glasswing {

FunctionConfig::FunctionConfig(std::string_view text) {
  try {
    document_ = std::make_shared<const Json>(parseStrictly(text));
  } catch (const std::exception& error) {
    LOG_ERROR("Parse json failed {}", error.what());
  }
}

bool FunctionConfig::read(const char* key, bool fallback) const {
  try {
    return document_ ? document_->value(key, fallback) : fallback;
  } catch (const Json::exception& error) {
    LOG_ERROR("get {} failed {}", key, error.what());
    return fallback;
  }
}

}  // namespace gsk::glasswing
