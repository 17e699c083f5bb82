#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QList>
#include <QWebEngineScript>

// How every frame of every page reaches the program. A page's functions raise a DOM event; a relay
// in a script world that the page cannot touch adds the frame's origin and writes the message to
// the console, behind a mark that only the relay knows.
namespace gsk::browser {

struct PageMessage {
  std::string origin;
  bool mainFrame = false;
  /** False for the relay's own reports, which are named kDocumentArrived and kDocumentLoaded. */
  bool fromPage = false;
  std::string name;
  std::vector<std::string> arguments;
};

inline constexpr char kDocumentArrived[] = "arrived";
inline constexpr char kDocumentLoaded[] = "loaded";

/** The relay and the page functions, for a profile. */
QList<QWebEngineScript> pageChannelScripts();

/** A file of scripts/ that runs in every frame before the page's own scripts. It can call
 *  `send(name, arguments)`. */
QWebEngineScript pageScript(const char* file);

/** None for a console line that is not the relay's. */
std::optional<PageMessage> readPageMessage(const QString& consoleLine);

}  // namespace gsk::browser
