#pragma once

#include <fmt/format.h>

#include <string_view>

#include <QString>
#include <QUrl>

// Between Qt's text and the UTF-8 of everything else. With this header a QString or a QUrl can be
// the argument of a log line.
namespace gsk {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace gsk

template <>
struct fmt::formatter<QString> : fmt::formatter<std::string_view> {
  auto format(const QString& text, fmt::format_context& context) const {
    return fmt::formatter<std::string_view>::format(text.toStdString(), context);
  }
};

template <>
struct fmt::formatter<QUrl> : fmt::formatter<QString> {
  auto format(const QUrl& url, fmt::format_context& context) const {
    return fmt::formatter<QString>::format(url.toString(), context);
  }
};
