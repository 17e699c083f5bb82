// A shop's checkout, which ends at a return address that the game blocks.

#include "common/base/url.h"
#include "sandbox/services/site.h"

namespace gsk::sandbox {
namespace {

const Service kCheckout([](Site& site) {
  site.get("/checkout/confirm", [](const Request& request, Response& response) {
    response.set_redirect("/checkout/return?status=paid&order=" +
                          percentEncode(request.get_param_value("order")));
  });
  site.page("/checkout/return", "checkout/return.html");
});

}  // namespace
}  // namespace gsk::sandbox
