#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gsk {

/** What the publisher sets in gsk.ini. */
class Settings {
 public:
  /** gsk.ini beside this binary, with the file named by GSK_SETTINGS laid over it. Read on first
   *  use and constant from then on. Any thread. */
  static const Settings& instance();

  /** Lays a file over what is set. A malformed file is logged with its line and changes nothing. */
  bool overlay(const std::filesystem::path& file);

  /** None if it is not set or is empty. */
  std::optional<std::string> value(std::string_view section, std::string_view name) const;

  /** The base address of a service, or else the default one, without a trailing slash. With
   *  neither it logs which key to set; the caller then fails as it would without a network. */
  std::optional<std::string> host(std::string_view service) const;

  /** A value of [keys]. If it is missing, logs which key to set. */
  std::optional<std::string> key(std::string_view name) const;

  /** The file with an extra trusted root certificate. */
  std::optional<std::string> caFile() const { return value("tls", "ca_file"); }

  /** Whether the origin of this address is listed under [pages] trusted_origins. */
  bool trustsOrigin(std::string_view address) const;

 private:
  using Values = std::map<std::pair<std::string, std::string>, std::string>;

  Values values_;
};

}  // namespace gsk
