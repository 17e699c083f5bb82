#pragma once

#include <string>

// What identifies this machine. A value that cannot be read is the empty text.
namespace gsk::os {

/** The id of this installation of the operating system, as a lower-case GUID with hyphens. */
std::string machineGuid();

std::string computerName();

/** Twelve upper-case hexadecimal digits. Stored tokens depend on it, so the choice is stable:
 *  real adapters before virtual ones, fixed addresses before made-up ones, wired before wireless,
 *  then by name, whether connected or not. */
std::string macAddress();

std::string baseBoardSerial();
std::string systemUuid();

/** The processor's feature bits and signature, as sixteen upper-case hexadecimal digits. */
std::string cpuId();

/** Four numbers separated by dots. */
std::string osVersion();

/** The user's language, such as "en-US", "zh-CN" or "en". */
std::string uiLanguage();

}  // namespace gsk::os
