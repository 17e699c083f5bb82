// The account service's shop: the game itself where it is sold, its downloadable content, orders
// and their payment. A test or the menu pays an order through /sandbox/account/pay.

#include <nlohmann/json.hpp>

#include "sandbox/services/routes/account/ledger.h"

namespace gsk::sandbox::account {
namespace {

struct Product {
  const char* id;
  const char* name;
  /** In cents. */
  int amount;
};

constexpr Product kProducts[] = {
    {"dlc_soundtrack", "原声音乐集", 1800},
    {"dlc_artbook", "设定画册", 2500},
    {"dlc_expedition", "远征扩展包", 6800},
    {"zk_paid_app", "星海远征：典藏版", 6800},
};

const Product* findProduct(const std::string& id) {
  for (const Product& product : kProducts) {
    if (id == product.id) return &product;
  }
  return nullptr;
}

Json orderState(const Order& order) {
  return {{"pc", order.paid ? 1 : 0},
          {"amount", order.amount},
          {"productType", order.productId == "zk_paid_app" ? 2 : 1},
          {"createTime", order.createTime},
          {"appCode", "zk_demo"},
          {"minorRefund", false}};
}

/** 507 and 508: the channel's code for an order of the player's. */
Handler createChannelOrder(const std::string& channel) {
  return [channel](const Request& request, Response& response) {
    const Player* player = requirePlayer(request, response);
    if (!player) return;
    const auto found = ledger().orders.find(textMember(bodyOf(request), "orderId").value_or(""));
    if (found == ledger().orders.end() || found->second.zkId != player->zkId) {
      return replyFailure(response, kFailure, 10061, "订单不存在");
    }
    found->second.channel = channel;
    replySuccess(response, {{"billOrderId", "bill-" + found->first},
                            {"extension",
                             {{"qrCodeUrl", addresses().http + "/pages/checkout/index.html?order=" +
                                                found->first + "&channel=" + channel}}}});
  };
}

const Service kPurchases([](Site& site) {
  site.get("/user/pay/v1/query_dlc_product", [](const Request& request, Response& response) {
    const Player* player = requirePlayer(request, response);
    if (!player) return;
    Json owned = Json::array();
    for (const std::string& product : player->products) owned.push_back(product);
    replySuccess(response, {{"productList", owned}});
  });

  site.get("/user/pay/v1/query_app_order", [](const Request& request, Response& response) {
    if (const Player* player = requirePlayer(request, response)) {
      replySuccess(response, {{"paidApp", player->boughtApp}, {"hasMinorOrder", false}});
    }
  });

  site.post("/user/pay/order/v2/create/app_product", [](const Request& request,
                                                        Response& response) {
    const Player* player = requirePlayer(request, response);
    if (!player) return;
    const Product* product = findProduct(textMember(bodyOf(request), "productId").value_or(""));
    if (!product) return replyFailure(response, kFailure, 10060, "商品不存在");
    const Order order{.orderId = newSecret("order"),
                      .zkId = player->zkId,
                      .productId = product->id,
                      .amount = product->amount,
                      .createTime = now()};
    ledger().orders[order.orderId] = order;
    replySuccess(response, {{"amount", order.amount},
                            {"orderId", order.orderId},
                            {"productName", product->name},
                            {"payment", Json::array({{{"key", "alipay"}, {"recommend", true}},
                                                     {{"key", "wechat"}, {"discount", true}}})}});
  });
  site.post("/user/pay/order/v2/create/app_product/alipay", createChannelOrder("alipay"));
  site.post("/user/pay/order/v2/create/app_product/wechat", createChannelOrder("wechat"));

  site.get("/pay/order/v1/state", [](const Request& request, Response& response) {
    const auto found = ledger().orders.find(request.get_param_value("orderId"));
    if (found == ledger().orders.end())
      return replyFailure(response, kFailure, 10061, "订单不存在");
    replySuccess(response, orderState(found->second));
  });

  // Steering: {"orderId"} is paid, and its product delivered.
  site.post("/sandbox/account/pay", [](const Request& request, Response& response) {
    const auto found = ledger().orders.find(textMember(bodyOf(request), "orderId").value_or(""));
    if (found == ledger().orders.end()) return replyFailure(response, kFailure, 10061, "no order");
    Order& order = found->second;
    order.paid = true;
    for (Player& player : ledger().players) {
      if (player.zkId != order.zkId) continue;
      if (order.productId == "zk_paid_app") player.boughtApp = true;
      player.products.insert(order.productId);
    }
    replySuccess(response, orderState(order));
  });
});

}  // namespace
}  // namespace gsk::sandbox::account
