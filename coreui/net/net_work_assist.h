#pragma once

#include <memory>
#include <string>

#include "common/qt/net/event_request.h"
#include "coreui/net/agreement_info.h"

namespace gsk::coreui {

/** The two calls of the agreement service. Each answers its callback once; between stop and start
 *  that is at once, with a failure. Plugin thread. */
class NetWorkAssist {
 public:
  void start();
  /** Drops the requests under way. */
  void stop() { requests_.reset(); }

  /** Asks where the account stands; see parseAgreementInfo. */
  void requestAgreement(const std::string& token, NetworkCallback callback);
  /** Records that the player has accepted the present agreements. */
  void updateAgreement(const std::string& token, NetworkCallback callback);

 private:
  struct Endpoint {
    int eventId;
    const char* path;
  };

  void send(Endpoint endpoint, const StringMap& query, NetworkRequest request,
            NetworkCallback callback);

  std::unique_ptr<EventRequest> requests_;
};

}  // namespace gsk::coreui
