#include "accountsdk/windows/payment_dialog_asisst.h"

#include <nlohmann/json.hpp>

#include <QJsonObject>

#include "accountsdk/core/manage/anti_addiction.h"
#include "accountsdk/core/manage/sdk_event_log.h"
#include "accountsdk/core/manage/zksdk_assist.h"
#include "accountsdk/core/manage/zksdk_data.h"
#include "accountsdk/core/net/net_work_assist.h"
#include "common/base/log.h"

namespace gsk::zksdk {

PaymentDialogAsisst& PaymentDialogAsisst::instance() {
  static PaymentDialogAsisst* const assist = new PaymentDialogAsisst;
  return *assist;
}

PaymentDialogAsisst::PaymentDialogAsisst() {
  registerReplyTypes();
  connect(this, &PaymentDialogAsisst::paymentStart, this,
          [] { AntiAddiction::instance().CanShow(false); });
}

void PaymentDialogAsisst::startPayment(const std::string& productId, const std::string& requestData,
                                       std::function<void(int)> callback) {
  productId_ = productId;
  requestData_ = requestData;
  callback_ = std::move(callback);
  QZksdkData& data = QZksdkData::instance();
  data.setProductId(productId);
  data.setPayChannel(-1);
  data.setPaymentConfigInfo({});
  data.setOrderCreateInfo({});
  SdkEventLog::instance().logEvent("c_pre_order_start", {{"product_id", productId}});
  emit paymentStart();
  NetWorkAssist::instance().postJson(
      api::kPaymentConfig,
      QJsonObject{{"appCode", QString::fromStdString(data.appCode())},
                  {"token", QString::fromStdString(data.getToken())},
                  {"productId", QString::fromStdString(productId)},
                  {"requestData", QString::fromStdString(requestData)}},
      [this](const NetworkResponse& response) { return onQueryPaymentConfig(response); });
}

bool PaymentDialogAsisst::onQueryPaymentConfig(const NetworkResponse& response) {
  QueryPaymentConfigInfo info = parseQueryPaymentConfigInfo(response.bytearray);
  info.error = response.error;
  info.httpCode = response.httpCode;
  QZksdkData::instance().setPaymentConfigInfo(info);
  LOG_WARN("no payment window exists: the payment of {} ends unpaid", productId_);
  QZksdkAssist::instance().paymentEnd(ZKSDK_NOT_PAID);
  return true;
}

}  // namespace gsk::zksdk
