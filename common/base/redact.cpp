#include "common/base/redact.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "common/base/immortal.h"
#include "common/base/text.h"
#include "common/base/url.h"

namespace gsk {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Compared with the end of a name, ignoring case, "_" and "-".
constexpr std::string_view kSecretEndings[] = {
    "token",  "accesskey", "password", "passwd",        "pwd",        "ticket",
    "secret", "appkey",    "apikey",   "authorization", "captchakey",
};

constexpr size_t kShortestRemembered = 6;
constexpr size_t kMostRemembered = 64;

struct Remembered {
  std::mutex mutex;
  std::deque<std::string> values;
};

Remembered& remembered() {
  static Immortal<Remembered> instance;
  return *instance;
}

bool isNameCharacter(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '-';
}

bool nameEndsWith(std::string_view name, std::string_view ending) {
  while (!ending.empty() && !name.empty()) {
    if (name.back() != '_' && name.back() != '-') {
      if (toLower(name.back()) != ending.back()) return false;
      ending.remove_suffix(1);
    }
    name.remove_suffix(1);
  }
  return ending.empty();
}

/** Reads what stands between a secret name and the end of its value. */
class ValueFinder {
 public:
  struct Span {
    size_t begin;
    size_t end;
  };

  ValueFinder(std::string_view text, size_t nameBegin, size_t afterName)
      : text_(text),
        nameBeginsLine_(nameBegin == 0 || text[nameBegin - 1] == '\n'),
        at_(afterName) {}

  std::optional<Span> find() {
    const bool nameWasQuoted = !takeQuote().empty();
    skipBlanks();
    const bool encoded = standsAt(at_, "%");
    const bool parameter = take("=") || take("%3D");
    if (!parameter && !take(":") && !take("%3A")) return std::nullopt;
    if (take(":")) return std::nullopt;  // a C++ scope
    if (text_[at_ - 1] != '=' || text_[at_ - 2] == ' ') skipBlanks();

    if (const std::string_view quote = takeQuote(); !quote.empty())
      return Span{at_, closing(quote)};
    if (nameWasQuoted) return std::nullopt;  // a JSON value that is no text
    if (!take("Bearer ")) take("Basic ");
    const std::string_view ends = parameter         ? kParameterEnds
                                  : nameBeginsLine_ ? kLineEnds
                                                    : kFieldEnds;
    return Span{at_, endOfBareValue(encoded, ends)};
  }

 private:
  bool standsAt(size_t at, std::string_view word) const {
    return equalsIgnoringCase(text_.substr(at, word.size()), word);
  }

  bool take(std::string_view word) {
    if (!standsAt(at_, word)) return false;
    at_ += word.size();
    return true;
  }

  void skipBlanks() {
    while (take(" ")) {
    }
  }

  // A quote with the backslashes that each level of nesting has put before it.
  std::string_view takeQuote() {
    const size_t begin = at_;
    while (take("\\") || take("%5C")) {
    }
    if (!take("\"") && !take("'") && !take("%22")) at_ = begin;
    return text_.substr(begin, at_ - begin);
  }

  // With n backslashes in the opening quote, a backslash of the value itself takes 2(n + 1).
  size_t closing(std::string_view quote) const {
    const std::string_view backslash = quote.size() >= 3 && quote[0] == '%' ? "%5C" : "\\";
    const std::string_view mark = quote.substr(quote.size() - (quote.ends_with("%22") ? 3 : 1));
    const size_t depth = (quote.size() - mark.size()) / backslash.size();
    size_t run = 0;
    for (size_t at = at_; at < text_.size();) {
      if (standsAt(at, mark) && run % (2 * (depth + 1)) == depth) {
        return at - depth * backslash.size();
      }
      const bool escape = standsAt(at, backslash);
      run = escape ? run + 1 : 0;
      at += escape ? backslash.size() : 1;
    }
    return text_.size();
  }

  // Blanks belong to the value: an address shown decoded holds them. A backslash pair is an escape
  // of the text around the value, and a quote after a backslash closes a text nested in another.
  size_t endOfBareValue(bool encoded, std::string_view ends) const {
    for (size_t at = at_; at < text_.size(); ++at) {
      if (standsAt(at, "\\\\") || standsAt(at, "\\/")) {
        ++at;
      } else if (ends.find(text_[at]) != kNone || standsAt(at, "\\\"") ||
                 (encoded && (standsAt(at, "%26") || standsAt(at, "%22")))) {
        return at;
      }
    }
    return text_.size();
  }

  // Where a value that stands in no quotes ends: a query parameter's at the next parameter, a field
  // of a line at the next field, a header's at the end of its line. Each also ends where the text
  // that holds it does.
  static constexpr std::string_view kParameterEnds = "&#\"'\r\n";
  static constexpr std::string_view kFieldEnds = ",;&)]}>\"'\r\n";
  static constexpr std::string_view kLineEnds = "\"'\r\n";

  std::string_view text_;
  bool nameBeginsLine_;
  size_t at_;
};

std::string maskNamedValues(std::string_view text) {
  std::string masked;
  masked.reserve(text.size());
  size_t copied = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t begin = at;
    while (at < text.size() && isNameCharacter(text[at])) ++at;
    if (at == begin) {
      ++at;
      continue;
    }
    if (!isSecretName(text.substr(begin, at - begin))) continue;
    const auto value = ValueFinder(text, begin, at).find();
    if (!value || value->begin == value->end) continue;
    masked.append(text.substr(copied, value->begin - copied)).append(kRedacted);
    copied = at = value->end;
  }
  return masked.append(text.substr(copied));
}

std::string maskRememberedValues(std::string_view text) {
  std::string masked(text);
  const std::lock_guard lock(remembered().mutex);
  for (const std::string& value : remembered().values) {
    if (masked.find(value) != kNone) masked = replaceAll(masked, value, kRedacted);
  }
  return masked;
}

}  // namespace

std::string redact(std::string_view text) {
  return maskNamedValues(maskRememberedValues(text));
}

bool isSecretName(std::string_view name) {
  return std::ranges::any_of(kSecretEndings, [&](auto end) { return nameEndsWith(name, end); });
}

void rememberSecret(std::string_view value) {
  if (value.size() < kShortestRemembered) return;
  const std::lock_guard lock(remembered().mutex);
  auto& values = remembered().values;
  for (std::string form : {std::string(value), percentEncode(value)}) {
    std::erase(values, form);
    values.push_back(std::move(form));
    if (values.size() > kMostRemembered) values.pop_front();
  }
}

}  // namespace gsk
