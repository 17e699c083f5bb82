#include "launcher/web/web_dialog.h"

#include <algorithm>
#include <utility>

#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/base/external_link.h"
#include "common/base/log.h"
#include "common/base/settings.h"
#include "common/base/url.h"
#include "launcher/core/net/http_client.h"
#include "launcher/core/telemetry/event_reporter.h"
#include "launcher/web/overlay_strip.h"

namespace gsk::launcher {
namespace {

constexpr std::string_view kPrivileged[] = {"payAction", "SetOrderNum",         "SetPayErrorMsg",
                                            "reorder",   "CloseAccountSuccess", "LoginSuccess"};

bool isAllowed(const browser::PageCallMessage& call) {
  if (std::ranges::find(kPrivileged, call.functionName) == std::end(kPrivileged)) return true;
  const std::string origin = originOf(call.origin);
  return !origin.empty() &&
         (origin == originOf(pagesAddress("/")) || Settings::instance().trustsOrigin(origin));
}

}  // namespace

std::string pagesAddress(std::string_view pathAndQuery) {
  return ServiceUrl("pages", pathAndQuery);
}

WebDialog::WebDialog(const WebDialogKind& kind) : Dialog(kind.skinFile), kind_(kind) {
  showTab(Tab::Loading);
  if (kind.strip != WebDialogKind::Strip::None) {
    strip_ = new CTransparentDlg(this, kind.strip == WebDialogKind::Strip::CloseAndRefresh);
    connect(strip_, &CTransparentDlg::closeClicked, this, &WebDialog::OnStripClose);
    connect(strip_, &CTransparentDlg::refreshClicked, this, &WebDialog::OnStripRefresh);
  }

  onPageCall("closeWindow", [this](const std::string&) { finish(); });
  onPageCall("hideClose", [this](const std::string&) {
    stripDismissed_ = true;
    showStrip(false);
  });
  if (kind.resizable) {
    onPageCall("SetWindowSize", [this](const std::string& size) { SetWindowSize(size); });
  }
}

browser::CefNativeControl& WebDialog::browser() {
  if (browser_) return *browser_;
  browser_ = new browser::CefNativeControl;
  browser_->setObjectName(kind_.browserName);
  QWidget* container = control(kind_.container);
  if (!container->layout()) (new QVBoxLayout(container))->setContentsMargins({});
  container->layout()->addWidget(browser_);

  using Control = browser::CefControlBase;
  connect(browser_, &Control::pageCalled, this, &WebDialog::dispatch);
  connect(browser_, &Control::newWindowRequested, this, &WebDialog::OnPopup);
  connect(browser_, &Control::loadFailed, this, &WebDialog::OnLoadFailed);
  connect(browser_, &Control::loadEnded, this, [this](browser::LoadEnd load) {
    if (!finished()) OnPageLoaded(load);
  });
  return *browser_;
}

void WebDialog::loadPage(const std::string& address) {
  address_ = address;
  if (appeared_) startLoad();
}

void WebDialog::onAppeared() {
  if (!std::exchange(appeared_, true)) startLoad();
}

void WebDialog::startLoad() {
  if (address_.empty() || finished()) return;
  loadTime_.restart();
  browser().LoadURL(address_);
}

void WebDialog::refreshPage() {
  if (!browser_) return;
  showTab(Tab::Loading);
  browser_->Refresh();
}

void WebDialog::showTab(Tab tab) {
  auto* tabs = control<QStackedWidget>("tabdlg");
  if (tabs->currentIndex() == static_cast<int>(tab)) return;
  // Otherwise the layout would pass the focus on to a button, which would then look chosen.
  setFocus();
  tabs->setCurrentIndex(static_cast<int>(tab));
  if (tab == Tab::Browser) browser().setFocus();
}

void WebDialog::showStrip(bool shown) {
  if (strip_) strip_->setVisible(shown && !stripDismissed_);
}

void WebDialog::onPageCall(const std::string& name, std::function<void(const std::string&)> serve) {
  pageFunctions_[name] = std::move(serve);
}

void WebDialog::dispatch(const browser::PageCallMessage& call) {
  const auto function = pageFunctions_.find(call.functionName);
  if (finished() || function == pageFunctions_.end()) return;
  if (isAllowed(call)) return function->second(call.argument);
  LOG_WARN("{} from {} is ignored: see [pages] trusted_origins", call.functionName, call.origin);
}

void WebDialog::SetWindowSize(const std::string& argument) {
  if (const auto size = ParseJson(argument)) {
    setWindowSize({IntMember(*size, "width"), IntMember(*size, "height")});
  }
}

void WebDialog::OnPageLoaded(browser::LoadEnd) {
  showTab(Tab::Browser);
  if (firstLoadKey_.empty()) return;
  CEventReporter::GetInstance().ReportSdkLog(
      fmt::format("{}:{}", std::exchange(firstLoadKey_, {}), loadTime_.milliseconds()), "");
}

void WebDialog::OnPopup(const std::string& address) {
  popups_.open(address);
}

}  // namespace gsk::launcher
