// The three ways of asking the player to accept the game's terms.

#include "common/account/n7_core_ui.h"
#include "common/base/log.h"
#include "common/base/text.h"
#include "common/base/url.h"
#include "common/qt/consent/game_protocol.h"
#include "coreui/consent/game_internal_protocol_widget.h"
#include "coreui/consent/game_protocol_update_widget.h"
#include "coreui/consent/game_protocol_widget.h"
#include "coreui/manage/language_text.h"
#include "coreui/manage/sdk_aata.h"
#include "coreui/manage/sdk_assist.h"
#include "coreui/manage/sdk_impl.h"
#include "platform/overlay/trellis.h"

namespace gsk::coreui {
namespace {

constexpr int kHttpOk = 200;

std::string protocolPageAddress(const SdkValues& values, const std::string& type) {
  std::string address = replaceAll(values.protocolConfig.gameUrl, "{protocol_type}", type);
  if (values.overseas()) address = replaceAll(address, "{language}", values.language);
  address = replaceAll(address, "{n7_token}", percentEncode(values.token));
  return replaceAll(address, "{channel}", std::to_string(values.protocolConfig.channel));
}

/** Why the player cannot be asked on the strength of this reply; empty if nothing is wrong. */
std::string faultOf(int httpCode, const AgreementInfo& info) {
  if (httpCode != kHttpOk) return fmt::format("httpCode:{}", httpCode);
  if (info.envelope.status != BasicStatus::kSuccess) {
    return fmt::format("status:{}", info.envelope.status);
  }
  if (info.service.isEmpty() || info.childrenPrivacy.isEmpty() || info.privacy.isEmpty()) {
    return "agreementUrl is empty";
  }
  if (info.authorized && !info.isLatest && info.updateOverview.isEmpty()) {
    return "updateOverview is empty";
  }
  return {};
}

}  // namespace

void SdkImpl::showProtocolView() {
  GameProtocol::instance().showProtocolWidget<GameProtocolWidget, GameProtocolMessageBox>();
}

void SdkImpl::showGameProtocol(const std::string& type, N7CoreUIResultCallback callback) {
  protocolCallback_ = callback;
  LOG_INFO("showGameProtocol type:{}", type);
  const SdkValues values = SdkAata::instance().values();
  if (values.protocolConfig.gameUrl.empty()) {
    LOG_WARN("game protocol url is empty");
    return answerProtocol(N7COREUI_NO_PAGE);
  }
  N7CoreUi::instance().showUserProtocol(protocolPageAddress(values, type),
                                        onGameProtocolPageResult);
}

void SdkImpl::onGameProtocolPageResult(int code) {
  SdkAssist::instance().post([code](SdkImpl& sdk) {
    sdk.answerProtocol(code);
    showFrameWindow_Trellis(true);
  });
}

void SdkImpl::showInternalGameProtocolView(N7CoreUIResultCallback callback) {
  protocolCallback_ = callback;
  const std::string token = SdkAata::instance().values().token;
  if (token.empty()) return answerProtocol(N7COREUI_FAILED);
  network_.requestAgreement(token, std::bind_front(&SdkImpl::onAgreementVersion, this));
}

bool SdkImpl::onAgreementVersion(const NetworkResponse& response) {
  const AgreementInfo info = parseAgreementInfo(response.bytearray);
  if (const std::string fault = faultOf(response.httpCode, info); !fault.empty()) {
    LOG_WARN("requestAgreement fail {}", fault);
    answerProtocol(N7COREUI_FAILED);
    return false;
  }

  if (!info.authorized) {
    showAgreementDialog<GameInternalProtocolWidget>(info, "showInitialGameInternalProtocol");
  } else if (!info.isLatest) {
    showAgreementDialog<GameProtocolUpdateWidget>(info, "showGameProtocolUpdateWidget");
  } else {
    answerProtocol(N7COREUI_OK);
  }
  return true;
}

template <class Dialog>
void SdkImpl::showAgreementDialog(const AgreementInfo& info, std::string_view step) {
  GameProtocol& consent = GameProtocol::instance();
  if (consent.showing()) {
    LOG_ERROR("{} fail to create widget", step);
    return answerProtocol(N7COREUI_FAILED);
  }

  auto* dialog = new Dialog(info);
  connect(dialog, &Dialog::sigAgreeProtocol, this, &SdkImpl::onAgreeGameProtocol);
  connect(dialog, &Dialog::openUrl, this, [this](const QString& link) {
    showWebView(link, languageText("webviewgeneral_label_agreement_title"), nullptr);
  });
  consent.show(dialog);
}

void SdkImpl::onAgreeGameProtocol(bool agree) {
  if (!agree) {
    LOG_INFO("onAgreeGameProtocol agreement fail: user not agree");
    return answerProtocol(N7COREUI_FAILED);
  }
  fullLoading_.showFullLoading(true);
  network_.updateAgreement(SdkAata::instance().values().token,
                           std::bind_front(&SdkImpl::onAgreementUpdated, this));
}

bool SdkImpl::onAgreementUpdated(const NetworkResponse& response) {
  fullLoading_.showFullLoading(false);
  GameProtocol::instance().closeProtocolWidget();
  if (response.httpCode != kHttpOk) {
    LOG_WARN("requestAgreement fail httpCode:{}", response.httpCode);
    answerProtocol(N7COREUI_FAILED);
    return false;
  }
  BasicStatus envelope;
  parseBasicStatus(response.bytearray, envelope);
  answerProtocol(envelope.status == BasicStatus::kSuccess ? N7COREUI_OK : N7COREUI_FAILED);
  return true;
}

void SdkImpl::answerProtocol(int code) const {
  if (protocolCallback_) protocolCallback_(code);
}

}  // namespace gsk::coreui
