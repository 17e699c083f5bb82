#pragma once

#include <memory>

namespace gsk {
struct BasicStatus;
}

namespace gsk::zksdk {

class LoginImpl;

/** The steps of a login. */
enum class LoginStep : int {
  Token = 1,
  BasicInfo = 2,
  PaidApp = 3,
  Grant = 4,
  SessionStart = 7,
  End = 8,
};

/** Owns the login step machine, at most one. Plugin thread. */
class LoginAssist {
 public:
  static LoginAssist& instance();

  void init();
  void release();

  /** 0 started, 1 the start is not complete (the login ends at once), 2 a login runs, 3 no step
   *  machine. */
  int login(bool automatic);
  void callLoginStep(LoginStep step);
  /** A login under way ends now, as a failed one. */
  void cancel();
  /** A payment window closed: the login runs again from its first step. */
  void onPaymentClose();
  void deliverResult(int requestId, int error, const BasicStatus& envelope);

 private:
  std::unique_ptr<LoginImpl> impl_;
};

}  // namespace gsk::zksdk
