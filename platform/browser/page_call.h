#pragma once

#include <string>

namespace gsk::browser {

/** One call that a page made into the program. */
struct PageCallMessage {
  /** The page function's name, except that "loginSuccess" arrives as "LoginSuccess". */
  std::string functionName;
  /** The first argument; empty if there is none or it is not a string. */
  std::string argument;
  /** Filled by "CB_Call_GameSDK" only. */
  std::string extraArgument;
  /** Of the frame that called, as the engine knows it: a page cannot forge it. */
  std::string origin;
};

/** A frame has finished loading a document. */
struct LoadEnd {
  bool mainFrame = true;
  /** The server answered with an error status. Known for the main frame only. */
  bool httpError = false;
};

}  // namespace gsk::browser
