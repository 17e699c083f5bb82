#include "common/qt/web/entry_origin.h"

#include "common/base/settings.h"
#include "common/base/url.h"

namespace gsk {
namespace {

std::string encoded(const QUrl& url) {
  return url.toEncoded().toStdString();
}

/** A page that is not from the web, such as a built-in one, is an origin all by itself. */
QString originKey(const QUrl& url) {
  if (url.scheme() == "about") return {};
  const std::string origin = originOf(encoded(url));
  if (!origin.empty()) return QString::fromStdString(origin);
  return url.isEmpty() ? QString() : url.scheme() + ':' + url.path();
}

}  // namespace

void EntryOrigin::enter(const QUrl& url) {
  const QString origin = originKey(url);
  if (origin.isEmpty()) return;
  entered_ = origin;
  landed_.clear();
  load_ = Load::Announced;
}

void EntryOrigin::noteRequest(const QUrl& url, bool redirect) {
  const QString origin = originKey(url);
  if (load_ == Load::Announced) {
    // Anything else still belongs to the load that the kit's is replacing.
    if (redirect || origin != entered_) return;
    load_ = Load::UnderWay;
  } else if (!redirect) {
    load_ = Load::Over;
  }
  heading_ = origin;
}

void EntryOrigin::noteDocument(const QUrl& url) {
  if (load_ != Load::UnderWay || originKey(url) != heading_) return;
  landed_ = heading_;
  load_ = Load::Over;
}

bool EntryOrigin::trusts(const QUrl& url) const {
  const QString origin = originKey(url);
  if (origin.isEmpty()) return false;
  return origin == entered_ || origin == landed_ || Settings::instance().trustsOrigin(encoded(url));
}

}  // namespace gsk
