#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/base/json.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {

/** A request that the services received. */
struct SeenRequest {
  std::string method;
  std::string path;
  /** Path and query exactly as sent. */
  std::string target;
  /** Names in lower case. */
  std::map<std::string, std::string> headers;
  /** The query and a form body, decoded. */
  std::map<std::string, std::string> parameters;
  std::string body;
  /** What was answered; 0 while it is held, or if it was dropped. */
  int status = 0;
  std::string reply;
};

/** What to do with a request in place of serving it. */
struct Scripted {
  enum class Action {
    Reply,
    /** Say nothing until Services::release, then serve it. */
    Hold,
    /** Cut the connection in the middle of the reply. */
    Drop,
  };

  Action action = Action::Reply;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::map<std::string, std::string> headers;
  /** How many requests it applies to; 0 for all until Services::release. */
  int times = 0;
};

/** The running sandbox services. A `path` is a regular expression for a whole path. */
class Services {
 public:
  /** `console` takes what the services announce. */
  Services(const std::filesystem::path& caFile, const os::Descriptor* console);

  const std::string& http() const { return http_; }
  /** Its certificate is trusted through the stage's [tls] ca_file, which pages do not use. */
  const std::string& https() const { return https_; }
  /** The same routes at a second origin. */
  const std::string& stranger() const { return stranger_; }
  /** An address that refuses connections. */
  static std::string unreachable();

  /** The newest script for a path wins. */
  void script(const std::string& path, const Scripted& behaviour);
  /** Forgets the scripts of this path and lets its held requests go on. */
  void release(const std::string& path);

  /** Oldest first, without those under /sandbox/. */
  std::vector<SeenRequest> requests(const std::string& path = ".*");
  /** Waits until at least `count` have been answered. */
  std::vector<SeenRequest> awaitRequests(const std::string& path, size_t count = 1);

  // For a service's own /sandbox/ routes. Both throw unless the answer is 200.
  std::string get(const std::string& target);
  std::string post(const std::string& target, const std::string& body = "{}");

  // A page that includes <script src="/pages/page.js" data-page="NAME"> can be driven by that name,
  // in whichever process and frame it is shown. The one that loaded last answers.

  /** How many times a page of that name has loaded. */
  int pageLoads(const std::string& page);
  void awaitPage(const std::string& page, int loads = 1);
  /** Evaluates a script and returns its value, awaiting a promise. Throws if the script does. */
  Json evaluate(const std::string& page, const std::string& script);
  /** Runs a script that may close or leave the page, and so has no value to wait for. */
  void runInPage(const std::string& page, const std::string& script);
  /** Waits for the element that a CSS selector names, then clicks it. */
  void clickInPage(const std::string& page, const std::string& selector);

 private:
  Companion program_;
  std::string http_;
  std::string https_;
  std::string stranger_;
};

}  // namespace gsk::sandbox
