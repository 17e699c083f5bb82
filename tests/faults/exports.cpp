#include "tests/faults/exports.h"

#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include "common/base/text.h"
#include "platform/os/files.h"
#include "sandbox/stage/programs.h"

namespace gsk::test {
namespace {

namespace fs = std::filesystem;

std::string withoutComments(const std::string& text) {
  static const std::regex comments(R"(/\*[\s\S]*?\*/|//[^\n]*)");
  return std::regex_replace(text, comments, " ");
}

std::string trimmed(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  text = std::regex_replace(text, std::regex(R"(\s*\*\s*)"), "*");
  text = std::regex_replace(text, std::regex(R"(^ | $)"), "");
  return text;
}

Kind kindOf(const std::string& type, const CallbackTypes& callbacks) {
  static const std::map<std::string, Kind> kKinds = {
      {"void", Kind::Void},     {"const char*", Kind::Text}, {"char*", Kind::Buffer},
      {"bool", Kind::Bool},     {"int", Kind::Int},          {"uint32_t", Kind::UInt32},
      {"int64_t", Kind::Int64}, {"uint64_t", Kind::UInt64},  {"void*", Kind::Handle},
  };
  if (const auto found = kKinds.find(type); found != kKinds.end()) return found->second;
  for (const auto& [name, parameters] : callbacks) {
    if (name == type) return Kind::Callback;
  }
  throw std::runtime_error("no way to call with a parameter of type " + type);
}

/** "const char* text" gives {"const char*", "text"}, "void" gives nothing. */
std::vector<std::pair<std::string, std::string>> typesAndNames(const std::string& list) {
  std::vector<std::pair<std::string, std::string>> types;
  for (std::string parameter : split(list, ',')) {
    parameter = trimmed(parameter);
    if (parameter == "void" || parameter.empty()) continue;
    // The name is the last word, unless the parameter is no more than a type.
    static const std::regex named(R"(^(.*[\w\*])\s*\b[A-Za-z_]\w*$)");
    std::smatch match;
    const bool hasName = std::regex_match(parameter, match, named);
    std::string type = hasName ? trimmed(match[1]) : parameter;
    std::string name = hasName ? parameter.substr(match[1].length()) : "";
    if (type == "const" || type.empty()) type = parameter, name.clear();
    types.emplace_back(type, trimmed(name));
  }
  return types;
}

void readCallbackTypes(const std::string& text, CallbackTypes& callbacks) {
  static const std::regex typedefs(R"(typedef\s+void\s*\(\s*\*\s*(\w+)\s*\)\s*\(([^)]*)\)\s*;)");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), typedefs);
       match != std::sregex_iterator(); ++match) {
    std::vector<Kind> kinds;
    for (const auto& [type, name] : typesAndNames((*match)[2])) {
      kinds.push_back(kindOf(type, {}));
    }
    callbacks.emplace_back((*match)[1], std::move(kinds));
  }
}

}  // namespace

std::vector<Declaration> readDeclarations(const fs::path& header, CallbackTypes& callbacks) {
  const std::string text = withoutComments(os::readFile(header).value());
  static const std::regex includes(R"(#include\s+"gsk/(\w+\.h)\")");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), includes);
       match != std::sregex_iterator(); ++match) {
    readDeclarations(header.parent_path() / (*match)[1].str(), callbacks);
  }
  readCallbackTypes(text, callbacks);

  std::vector<Declaration> declarations;
  static const std::regex functions(R"(GSK_API\s+([\w\s\*]+?)\s*\b(\w+)\s*\(([^)]*)\)\s*;)");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), functions);
       match != std::sregex_iterator(); ++match) {
    Declaration declaration{.name = (*match)[2], .result = kindOf(trimmed((*match)[1]), callbacks)};
    for (const auto& [type, name] : typesAndNames((*match)[3])) {
      declaration.parameters.push_back({kindOf(type, callbacks), type, name});
    }
    declarations.push_back(std::move(declaration));
  }
  return declarations;
}

std::vector<std::string> exportedNames(const fs::path& library) {
  const sandbox::ProgramResult listed = sandbox::runProgram(
      {"nm", "--dynamic", "--defined-only", "--format=posix", library.string()});
  if (listed.exitCode != 0) throw std::runtime_error("nm cannot read " + library.string());
  std::set<std::string> names;
  for (const std::string& line : split(listed.output, '\n')) {
    const auto words = split(line, ' ');
    // Functions only, in the text section.
    if (words.size() >= 2 && (words[1] == "T" || words[1] == "W")) names.insert(words[0]);
  }
  return {names.begin(), names.end()};
}

ffi_type* ffiTypeOf(Kind kind) {
  switch (kind) {
    case Kind::Void:
      return &ffi_type_void;
    case Kind::Bool:
      return &ffi_type_uint8;
    case Kind::Int:
      return &ffi_type_sint32;
    case Kind::UInt32:
      return &ffi_type_uint32;
    case Kind::Int64:
      return &ffi_type_sint64;
    case Kind::UInt64:
      return &ffi_type_uint64;
    case Kind::Text:
    case Kind::Buffer:
    case Kind::Handle:
    case Kind::Callback:
      return &ffi_type_pointer;
  }
  return &ffi_type_void;
}

}  // namespace gsk::test
