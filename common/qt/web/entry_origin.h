#pragma once

#include <QString>
#include <QUrl>

namespace gsk {

/** Which origins a window trusts: that of the address the kit last loaded into it, that where the
 *  server's redirects took this load, and those listed in the settings. */
class EntryOrigin {
 public:
  /** The kit is about to load this address. about:blank changes nothing. */
  void enter(const QUrl& url);
  /** The main frame is about to request this address. */
  void noteRequest(const QUrl& url, bool redirect);
  /** A document arrived in the main frame. */
  void noteDocument(const QUrl& url);

  bool trusts(const QUrl& url) const;

 private:
  enum class Load { Announced, UnderWay, Over };

  QString entered_;
  QString landed_;
  QString heading_;
  Load load_ = Load::Over;
};

}  // namespace gsk
