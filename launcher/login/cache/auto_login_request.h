#pragma once

#include <string>

#include "launcher/accounts/account_record.h"
#include "launcher/login/service/login_context.h"
#include "launcher/login/service/login_reply.h"

namespace gsk::launcher {

/** Trades a cached access key for a fresh login. One object serves one attempt. */
class CAutoLoginRequest {
 public:
  /** `platform` goes into the result; `category` begins the id of every event. */
  CAutoLoginRequest(LoginContext context, std::string accessKey, std::string platform,
                    std::string category);

  /** Blocks for the whole exchange. True if the player is logged in. */
  bool Run();

  // After a success.
  const std::string& GetResultJson() const { return resultJson_; }
  const AccountRecord& GetAccount() const { return account_; }

  const AutoLoginReply& GetResult() const { return reply_; }
  /** Whether the code in GetResult is the service's own. */
  bool answered() const { return answered_; }
  /** After a failure, what to tell the player. */
  std::string GetErrorMessage() const;
  /** May come with a success too. */
  std::string GetLimitAlertMessage() const;
  /** The limit alert if there is one, else the error message. */
  std::string complaint() const;

 private:
  void report(const char* step, JsonValue properties = {}) const;

  const LoginContext context_;
  const std::string accessKey_;
  const std::string platform_;
  const std::string category_;
  AutoLoginReply reply_;
  bool answered_ = false;
  AccountRecord account_;
  std::string resultJson_;
};

}  // namespace gsk::launcher
