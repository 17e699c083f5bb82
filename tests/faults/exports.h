#pragma once

#include <ffi.h>

#include <filesystem>
#include <string>
#include <vector>

namespace gsk::test {

/** What a parameter or a result of an export is, as far as calling it goes. */
/** `Buffer` is a text the export writes, whose size is the parameter after it. */
enum class Kind { Void, Text, Buffer, Bool, Int, UInt32, Int64, UInt64, Handle, Callback };

struct Parameter {
  Kind kind;
  /** The type as written, such as "GlasswingStringCallback". */
  std::string type;
  /** Empty if the header gives none. */
  std::string name;
};

/** A function that a public header declares. */
struct Declaration {
  std::string name;
  Kind result;
  std::vector<Parameter> parameters;
};

/** The callback types of the headers, by name, with the kinds of their parameters. */
using CallbackTypes = std::vector<std::pair<std::string, std::vector<Kind>>>;

/** Every `GSK_API` function of a header, and the callback types of it and the headers it includes.
 *  Throws on a type that it cannot call. */
std::vector<Declaration> readDeclarations(const std::filesystem::path& header,
                                          CallbackTypes& callbacks);

/** The functions that a shared library exports, as nm lists them. */
std::vector<std::string> exportedNames(const std::filesystem::path& library);

ffi_type* ffiTypeOf(Kind kind);

}  // namespace gsk::test
