#pragma once

#include <string>
#include <vector>

#include "launcher/login/service/exchange.h"

// What the login window asks for in order to fill itself.
namespace gsk::launcher {

struct AgreementConfigReply {
  /** The game is published in cooperation, so the game center's agreement does not apply. */
  bool cooperation = false;
};

struct CountryEntry {
  std::string cname;
  int id = -1;
  /** The calling code, without "+". */
  std::string country_id;
};

struct CountryListReply {
  std::vector<CountryEntry> country_list;
};

bool ParseAgreementConfigReplyJson(std::string_view body, AgreementConfigReply& reply);
bool ParseCountryListReplyJson(std::string_view body, CountryListReply& reply);

Exchange<AgreementConfigReply> AgreementConfigThread(const LoginContext& context);
Exchange<CountryListReply> CountryListThread(const LoginContext& context);

/** Its value is the address of the game's help page; empty unless that is known to be open. */
std::function<std::string(const std::stop_token&)> ZoZoduConfigThread(const LoginContext& context);

}  // namespace gsk::launcher
