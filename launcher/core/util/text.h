#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// Texts that the launcher's requests and records share. Any thread.
namespace gsk::launcher {

/** The encoding inside some of the login service's signatures. Unlike percentEncode it leaves "&",
 *  "=" and "%" alone, so it is no protection for a value in a query. */
struct CURLEncode {
  static std::string Encode(std::string_view text);
};

/** A new GUID as 32 upper-case hexadecimal digits. */
std::string MakeGuidText();

// The time since 1970, in decimal.
std::string GetTimestampSecText();
std::string GetTimestampMsText();

std::tm LocalTime(int64_t epochMilliseconds);

/** "2024-04-03 09:05:07. 42": the milliseconds are padded with blanks. */
std::string LogTimeText(int64_t epochMilliseconds);

}  // namespace gsk::launcher
