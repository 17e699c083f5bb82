#include <cpuid.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "platform/os/environment.h"
#include "platform/os/files.h"
#include "platform/os/machine.h"

namespace gsk::os {
namespace fs = std::filesystem;
namespace {

std::string firstLine(const fs::path& file) {
  const std::string text = readFile(file).value_or("");
  return text.substr(0, text.find('\n'));
}

utsname systemNames() {
  utsname names{};
  ::uname(&names);
  return names;
}

std::string ethernetAddress(const fs::path& adapter) {
  constexpr std::string_view kEthernetType = "1";
  if (firstLine(adapter / "type") != kEthernetType) return "";
  std::string digits;
  for (const unsigned char c : firstLine(adapter / "address")) {
    if (std::isxdigit(c)) digits += static_cast<char>(std::toupper(c));
  }
  return digits == "000000000000" ? "" : digits;
}

}  // namespace

std::string machineGuid() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::string id = firstLine(file);
    if (id.size() != 32) continue;
    for (const size_t position : {8, 13, 18, 23}) id.insert(position, "-");
    return id;
  }
  return "";
}

std::string computerName() {
  return systemNames().nodename;
}

std::string macAddress() {
  std::vector<std::tuple<bool, bool, bool, fs::path, std::string>> candidates;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/sys/class/net", ignored)) {
    const fs::path& adapter = entry.path();
    std::string address = ethernetAddress(adapter);
    if (address.empty()) continue;
    const bool isVirtual = !fs::exists(adapter / "device", ignored);
    const bool isMadeUp = firstLine(adapter / "addr_assign_type") != "0";
    const bool isWireless = fs::exists(adapter / "wireless", ignored);
    candidates.emplace_back(isVirtual, isMadeUp, isWireless, adapter, std::move(address));
  }
  return candidates.empty() ? "" : std::get<std::string>(std::ranges::min(candidates));
}

std::string baseBoardSerial() {
  return firstLine("/sys/class/dmi/id/board_serial");
}

std::string systemUuid() {
  return firstLine("/sys/class/dmi/id/product_uuid");
}

std::string cpuId() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return "";
  char text[17];
  std::snprintf(text, sizeof text, "%08X%08X", edx, eax);
  return text;
}

std::string osVersion() {
  unsigned parts[4] = {};
  const int found =
      std::sscanf(systemNames().release, "%u.%u.%u-%u", &parts[0], &parts[1], &parts[2], &parts[3]);
  if (found < 1) return "";
  char text[48];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
  return text;
}

std::string uiLanguage() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string name = environmentValue(variable).value_or("");
    if (name.empty()) continue;
    name = name.substr(0, name.find_first_of(":.@"));
    if (name == "C" || name == "POSIX") break;
    std::ranges::replace(name, '_', '-');
    return name;
  }
  return "en-US";
}

}  // namespace gsk::os
