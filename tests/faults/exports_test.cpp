// Calls every export with bad arguments: null, empty, huge, not UTF-8 and JSON of the wrong shape,
// before and after the library starts and from several threads at once.

#include "tests/faults/exports.h"

#include <ffi.h>
#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <climits>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "common/base/text.h"
#include "gsk/wicket.h"
#include "platform/os/files.h"
#include "sandbox/stage/bridge.h"
#include "sandbox/stage/demo_game.h"
#include "tests/faults/faults.h"
#include "tests/support/shown_page.h"

namespace gsk::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

/** A call that takes longer has hung. A few wait for their host up to a second. */
constexpr auto kLongestCall = 5s;
constexpr int kThreads = 4;

/** A library of the kit, with its header and what starts it. */
struct Road {
  const char* library;
  const char* header;
  /** Starts the library as a game would, with good arguments. */
  void (*init)(Stage& stage, PlainGame& game, const os::Library& library);
};

template <class Function>
Function* entry(const os::Library& library, const char* name) {
  auto* function = library.find<Function>(name);
  if (!function) throw StepFailure(std::string("no export ") + name);
  return function;
}

std::atomic<int> greetings = 0;

// clang-format off
const Road kRoads[] = {
    {"Wicket", "wicket.h", [](Stage&, PlainGame& game, const os::Library& library) {
       const std::string init = Json{{"gameid", kGameId}, {"hwnd", game.window()}}.dump();
       entry<int(const char*, const char*, void (*)(int, int, const char*))>(
           library, "Wicket_Start")(kLaunchJson, init.c_str(), [](int, int id, const char*) {
             if (id == WICKET_GREETING) ++greetings;
           });
       await("the launcher's greeting", [] { return greetings > 0; });
     }},
    {"Tendril", "tendril.h", [](Stage& stage, PlainGame& game, const os::Library& library) {
       entry<void(const char*)>(library, "PlatformSDK_SetUserDataPath")(stage.userData().c_str());
       const std::string config = Json{{"server", true}, {"gameHandle", game.window()}}.dump();
       entry<void(const char*, const char*, const char*)>(library, "PlatformSDK_SetupGlobalConfig")(
           nullptr, config.c_str(), nullptr);
       await("the host", [&] {
         const char* state = entry<const char*(const char*)>(library, "BulletinSDK_GetRedDotState")("");
         entry<void(const char*)>(library, "GlasswingNativeStringFree")(state);
         return state != nullptr;
       });
     }},
    {"Glasswing", "glasswing.h", [](Stage& stage, PlainGame&, const os::Library& library) {
       entry<bool(const char*)>(library, "GlasswingSetUserDataPath")(stage.userData().c_str());
       entry<void(const char*)>(library, "GlasswingSetRegion")("cn");
       entry<void()>(library, "GlasswingInitSync")();
     }},
    {"N7CoreUI", "core_ui.h", [](Stage&, PlainGame& game, const os::Library& library) {
       entry<int(void*)>(library, "N7CoreUISdkInitLibrary")(game.handle());
     }},
    {"zksdk", "zksdk.h", [](Stage& stage, PlainGame& game, const os::Library& library) {
       entry<bool(const char*)>(library, "ZkSdkSetUserDataPath")(stage.userData().c_str());
       entry<void(void*)>(library, "ZkSdkInitLibrary")(game.handle());
       entry<int(const char*, void (*)(int), void (*)(bool))>(library, "ZkSdkInit")(
           "starsea", nullptr, nullptr);
     }},
};
// clang-format on

// ---- What the callbacks get -------------------------------------------------------------------

std::atomic<long> callbacksRun = 0;
std::atomic<long> badTexts = 0;

void checkText(const char* text) {
  ++callbacksRun;
  if (!text || toValidUtf8(text) != text) ++badTexts;
}

void onText(const char* text) {
  checkText(text);
}
void onCode(int) {
  ++callbacksRun;
}
void onPair(const char* first, const char* second) {
  checkText(first);
  checkText(second);
}
void onMessage(int, int, const char* text) {
  checkText(text);
}
void onShown(bool) {
  ++callbacksRun;
}
void onLogin(int, const char* uid, const char* grantCode) {
  checkText(uid);
  checkText(grantCode);
}
void onCodeFor(int, void*) {
  ++callbacksRun;
}
void onTextFor(int, const char* text, void*) {
  checkText(text);
}

void* callbackFor(const std::vector<Kind>& parameters) {
  using enum Kind;
  if (parameters == std::vector{Text}) return reinterpret_cast<void*>(onText);
  if (parameters == std::vector{Int}) return reinterpret_cast<void*>(onCode);
  if (parameters == std::vector{Text, Text}) return reinterpret_cast<void*>(onPair);
  if (parameters == std::vector{Int, Int, Text}) return reinterpret_cast<void*>(onMessage);
  if (parameters == std::vector{Bool}) return reinterpret_cast<void*>(onShown);
  if (parameters == std::vector{Int, Text, Text}) return reinterpret_cast<void*>(onLogin);
  if (parameters == std::vector{Int, Handle}) return reinterpret_cast<void*>(onCodeFor);
  if (parameters == std::vector{Int, Text, Handle}) return reinterpret_cast<void*>(onTextFor);
  throw StepFailure("no callback of this shape");
}

// ---- Arguments ---------------------------------------------------------------------------------

/** One argument, in the storage that ffi reads it from. */
struct Value {
  std::string label;
  uint64_t number = 0;
  const char* text = nullptr;
  void* pointer = nullptr;
  bool boolean = false;
  int32_t int32 = 0;
  uint32_t uint32 = 0;
  int64_t int64 = 0;
};

/** The bad texts, and the names that the header's JSON documents mention, given the wrong type. */
class Texts {
 public:
  explicit Texts(const std::string& header) {
    std::set<std::string> names;
    static const std::regex quoted(R"re("([A-Za-z_][A-Za-z0-9_]*)")re");
    for (auto match = std::sregex_iterator(header.begin(), header.end(), quoted);
         match != std::sregex_iterator(); ++match) {
      names.insert((*match)[1]);
    }
    const Json wrong[] = {7,   Json::array({1}), Json::object({{"x", nullptr}}), nullptr, true,
                          "7", -1.5e300};
    Json first = Json::object();
    Json second = Json::object();
    size_t index = 0;
    for (const std::string& name : names) {
      first[name] = wrong[index % std::size(wrong)];
      second[name] = wrong[(index + 3) % std::size(wrong)];
      ++index;
    }
    static const std::regex constant(R"(\b[A-Z][A-Z0-9_]+\s*=\s*(-?[0-9]+))");
    for (auto match = std::sregex_iterator(header.begin(), header.end(), constant);
         match != std::sregex_iterator(); ++match) {
      constants_.push_back(static_cast<int32_t>(std::stol((*match)[1])));
    }
    const std::string huge(1 << 20, 'x');
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    texts_ = {{"null", std::nullopt},
              {"empty", ""},
              {"huge", huge},
              {"not UTF-8", "\xff\xfe\xc3\x28 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf"},
              {"an array", "[1,2]"},
              {"a number", "42"},
              {"JSON null", "null"},
              {"a JSON text", "\"cn\""},
              {"broken JSON", "{\"region\":"},
              {"deep JSON", deep},
              {"huge JSON", Json{{"region", huge}, {"url", huge}}.dump()},
              {"wrong types", first.dump()},
              {"other wrong types", second.dump()},
              {"wrong types, not UTF-8", first.dump() + "\xff"},
              {"a script that asks", "javascript:alert(1)"}};
  }

  const std::vector<std::pair<std::string, std::optional<std::string>>>& all() const {
    return texts_;
  }
  /** The values of the header's named constants, such as message ids. */
  const std::vector<int32_t>& constants() const { return constants_; }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> texts_;
  std::vector<int32_t> constants_;
};

/** What a game would pass for a text of this name. Its page asks the player something at random
 *  moments, so that calls arrive while a page's question is being answered. */
const char* ordinaryText(const std::string& name) {
  static const std::string page =
      std::string(std::getenv("GSK_SANDBOX_SERVICES")) + "/pages/asking.html";
  const std::pair<const char*, const char*> kByName[] = {
      {"url", page.c_str()}, {"Url", page.c_str()}, {"type", "news"},  {"target", "news"},
      {"region", "cn"},      {"language", "en-us"}, {"code", "en-us"}, {"env", "prod"},
      {"path", "/tmp"},      {"appId", "game"},     {"name", "event"}, {"roleId", "7"}};
  for (const auto& [part, text] : kByName) {
    if (name.find(part) != std::string::npos && name.find("Params") == std::string::npos) {
      return text;
    }
  }
  return "{}";
}

/** Where exports that fill a text write. Threads share it: what lands there is never read. */
std::array<char, 4096>& writableBuffer() {
  static std::array<char, 4096> buffer;
  return buffer;
}

/** The sizes worth giving with a buffer: a caller never gives more than it has. */
std::vector<Value> bufferSizes() {
  std::vector<Value> values;
  for (const int32_t size : {static_cast<int32_t>(writableBuffer().size()), 0, 1, -1, INT_MIN}) {
    values.push_back({.label = std::to_string(size), .int32 = size});
  }
  return values;
}

/** Every value worth trying for one parameter, the ordinary one first. */
std::vector<Value> valuesFor(const Parameter& parameter, const Texts& texts,
                             const CallbackTypes& callbacks, uint64_t window, bool releases) {
  std::vector<Value> values;
  switch (parameter.kind) {
    case Kind::Text:
      if (releases) return {{.label = "null"}};
      values.push_back({.label = "ordinary", .text = ordinaryText(parameter.name)});
      for (const auto& [label, text] : texts.all()) {
        values.push_back({.label = label, .text = text ? text->c_str() : nullptr});
      }
      return values;
    case Kind::Buffer:
      return {{.label = "a buffer", .pointer = writableBuffer().data()}, {.label = "null"}};
    case Kind::Bool:
      return {{.label = "false"}, {.label = "true", .boolean = true}};
    case Kind::Int:
      for (const int32_t number : {0, -1, 1, 100, INT_MIN, INT_MAX}) {
        values.push_back({.label = std::to_string(number), .int32 = number});
      }
      for (const int32_t number : texts.constants()) {
        values.push_back({.label = std::to_string(number), .int32 = number});
      }
      return values;
    case Kind::UInt32:
      for (const uint32_t number : {0u, 514u, 517u, UINT32_MAX}) {
        values.push_back({.label = std::to_string(number), .uint32 = number});
      }
      return values;
    case Kind::Int64:
      for (const int64_t number : {int64_t{0}, int64_t{-1}, INT64_MIN, INT64_MAX}) {
        values.push_back({.label = std::to_string(number), .int64 = number});
      }
      return values;
    case Kind::UInt64:
    case Kind::Handle:
      if (releases) return {{.label = "null"}};
      for (const uint64_t number : {window, uint64_t{0}, uint64_t{0x3FFFFF}, UINT64_MAX}) {
        values.push_back({.label = fmt::format("{:#x}", number),
                          .number = number,
                          .pointer = reinterpret_cast<void*>(number)});
      }
      return values;
    case Kind::Callback:
      for (const auto& [name, kinds] : callbacks) {
        if (name == parameter.type) {
          return {{.label = "a callback", .pointer = callbackFor(kinds)}, {.label = "null"}};
        }
      }
      break;
    case Kind::Void:
      break;
  }
  throw StepFailure("no values for " + parameter.type);
}

void* storageOf(Kind kind, Value& value) {
  switch (kind) {
    case Kind::Text:
      return static_cast<void*>(&value.text);
    case Kind::Bool:
      return &value.boolean;
    case Kind::Int:
      return &value.int32;
    case Kind::UInt32:
      return &value.uint32;
    case Kind::Int64:
      return &value.int64;
    case Kind::UInt64:
      return &value.number;
    default:
      return static_cast<void*>(&value.pointer);
  }
}

// ---- Calls
// ---------------------------------------------------------------------------------------

/** One export, ready to be called through ffi. */
struct Export {
  Declaration declaration;
  void (*address)() = nullptr;
  ffi_cif cif{};
  std::vector<ffi_type*> types;
  /** What to try for each parameter; the first is its ordinary value. */
  std::vector<std::vector<Value>> values;
  /** Releases a text that it returns. */
  void (*release)(const char*) = nullptr;
};

struct CallTimes {
  std::mutex mutex;
  std::map<std::string, long long> longest;
  long calls = 0;
};

/** Watches the calls under way on every thread, and ends the game if one has hung. */
class Watchdog {
 public:
  Watchdog() {
    thread_ = std::jthread([this](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        std::this_thread::sleep_for(100ms);
        const std::lock_guard lock(mutex_);
        for (const auto& [thread, call] : running_) {
          if (std::chrono::steady_clock::now() - call.second > kLongestCall) {
            fmt::print(stderr, "HANG: {} has not returned in {} s\n", call.first,
                       std::chrono::duration_cast<std::chrono::seconds>(kLongestCall).count());
            std::fflush(stderr);
            std::_Exit(3);
          }
        }
      }
    });
  }

  void enter(const std::string& call) {
    const std::lock_guard lock(mutex_);
    running_[std::this_thread::get_id()] = {call, std::chrono::steady_clock::now()};
  }
  void leave() {
    const std::lock_guard lock(mutex_);
    running_.erase(std::this_thread::get_id());
  }

 private:
  std::mutex mutex_;
  std::map<std::thread::id, std::pair<std::string, std::chrono::steady_clock::time_point>> running_;
  std::jthread thread_;
};

class Fuzzer {
 public:
  Fuzzer(const Road& road, const os::Library& library, uint64_t window)
      : texts_(os::readFile(headerOf(road)).value()) {
    CallbackTypes callbacks;
    for (Declaration& declaration : readDeclarations(headerOf(road), callbacks)) {
      Export& call = exports_.emplace_back();
      call.address = library.find<void()>(declaration.name.c_str());
      if (!call.address) throw StepFailure("the library lacks " + declaration.name);
      const bool releases = declaration.name.find("Free") != std::string::npos;
      const auto& parameters = declaration.parameters;
      for (size_t place = 0; place < parameters.size(); ++place) {
        const bool sizeOfBuffer = place > 0 && parameters[place - 1].kind == Kind::Buffer &&
                                  parameters[place].kind == Kind::Int;
        call.types.push_back(ffiTypeOf(parameters[place].kind));
        call.values.push_back(
            sizeOfBuffer ? bufferSizes()
                         : valuesFor(parameters[place], texts_, callbacks, window, releases));
      }
      if (declaration.result == Kind::Text) {
        call.release = library.find<void(const char*)>(declaration.name.starts_with("EventLog")
                                                           ? "EventLogFree"
                                                           : "GlasswingNativeStringFree");
      }
      call.declaration = std::move(declaration);
      ffi_prep_cif(&call.cif, FFI_DEFAULT_ABI, static_cast<unsigned>(call.types.size()),
                   ffiTypeOf(call.declaration.result), call.types.data());
    }
  }

  const std::vector<Export>& exports() const { return exports_; }

  /** Each export with each bad value in each place, the others ordinary; then all at their first
   *  and their last. `each` runs after every call. */
  void callAll(const std::vector<size_t>& order, const std::function<void()>& each) {
    for (const size_t index : order) {
      Export& call = exports_[index];
      const size_t count = call.values.size();
      invoke(call, std::vector<size_t>(count, 0));
      each();
      for (size_t place = 0; place < count; ++place) {
        for (size_t value = 1; value < call.values[place].size(); ++value) {
          std::vector<size_t> choice(count, 0);
          choice[place] = value;
          invoke(call, choice);
          each();
        }
      }
      std::vector<size_t> last;
      last.reserve(count);
      for (const auto& values : call.values) last.push_back(values.size() - 1);
      invoke(call, last);
      each();
      // A number that chooses what a text means, such as a message id, meets every text.
      const auto& parameters = call.declaration.parameters;
      if (parameters.size() == 2 && parameters[0].kind == Kind::Int &&
          parameters[1].kind == Kind::Text) {
        for (size_t number = 1; number < call.values[0].size(); ++number) {
          for (size_t text = 1; text < call.values[1].size(); ++text) {
            invoke(call, {number, text});
            each();
          }
        }
      }
    }
  }

  std::vector<size_t> everyExport() const {
    std::vector<size_t> order(exports_.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    return order;
  }

  std::vector<size_t> except(const std::set<std::string>& names) const {
    std::vector<size_t> order;
    for (size_t index = 0; index < exports_.size(); ++index) {
      if (!names.contains(exports_[index].declaration.name)) order.push_back(index);
    }
    return order;
  }

  CallTimes& times() { return times_; }

 private:
  void invoke(Export& call, const std::vector<size_t>& choice) {
    std::vector<Value> arguments;
    arguments.reserve(choice.size());
    std::string label = call.declaration.name + "(";
    for (size_t place = 0; place < choice.size(); ++place) {
      arguments.push_back(call.values[place][choice[place]]);
      label += (place ? ", " : "") + arguments.back().label;
    }
    label += ")";
    std::vector<void*> storage;
    storage.reserve(arguments.size());
    for (size_t place = 0; place < arguments.size(); ++place) {
      storage.push_back(storageOf(call.declaration.parameters[place].kind, arguments[place]));
    }
    uint64_t result = 0;
    watchdog_.enter(label);
    const auto start = std::chrono::steady_clock::now();
    ffi_call(&call.cif, call.address, &result, storage.data());
    const long long took = millisecondsSince(start);
    watchdog_.leave();
    if (call.release && result) call.release(reinterpret_cast<const char*>(result));

    const std::lock_guard lock(times_.mutex);
    ++times_.calls;
    long long& longest = times_.longest[call.declaration.name];
    longest = std::max(longest, took);
  }

  static fs::path headerOf(const Road& road) { return fs::path(GSK_PUBLIC_HEADERS) / road.header; }

  /** Before the exports, whose values point into it. */
  const Texts texts_;
  std::vector<Export> exports_;
  CallTimes times_;
  Watchdog watchdog_;
};

/** Opens the web library's small view on the page that keeps asking the player something, so that
 *  the calls that follow arrive while it asks; one of them closes it. The bridge's road does
 *  without: its host's web library is never set up there. */
void openAskingView(const Road& road, Services& services, Player& player,
                    const os::Library& library) {
  if (std::string_view(road.library) != "Glasswing") return;
  // The calls before may have left a view open, which would refuse this one; whether they did
  // depends on how the threads' calls met. The close runs first, as the tasks keep their order.
  entry<void()>(library, "MiniGlasswingClose")();
  const int loads = services.pageLoads("asking");
  entry<void(const char*, const char*, void (*)(const char*))>(library, "MiniGlasswingLoad")(
      ordinaryText("url"), "", onText);
  awaitShownPage(services, player, "asking", loads + 1);
}

class ExportFuzz : public StagedTest {};

TEST_F(ExportFuzz, EveryExportSurvivesBadArgumentsOnEveryThread) {
  long exportsCalled = 0;
  const char* only = std::getenv("GSK_FAULT_LIBRARY");
  for (const Road& road : kRoads) {
    if (only && std::string_view(only) != road.library) continue;
    const auto start = std::chrono::steady_clock::now();
    // Every export that the library has is in its header, and the other way round.
    std::vector<std::string> declared;
    CallbackTypes callbacks;
    for (const Declaration& declaration :
         readDeclarations(fs::path(GSK_PUBLIC_HEADERS) / road.header, callbacks)) {
      declared.push_back(declaration.name);
    }
    std::ranges::sort(declared);
    const std::vector<std::string> exported =
        exportedNames(stage.kit() / os::libraryFileName(road.library));
    EXPECT_EQ(exported, declared) << road.library;
    exportsCalled += static_cast<long>(exported.size());
    figure(fmt::format("{}: exports", road.library), exported.size());

    const unsigned seed = randomness()();
    play([&] {
      randomness().seed(seed);
      // Relative paths among the bad texts land here.
      std::filesystem::current_path(stage.temp());
      PlainGame game(stage);
      const os::Library library = stage.load(road.library);
      if (std::string_view(road.library) == "Tendril") {
        game.everyFrame(library.find<int()>("GlasswingTickEvent"));
      }
      Fuzzer fuzzer(road, library, game.window());
      const auto pump = [&] { game.pump(); };
      // Before the start, but not the start itself.
      const std::set<std::string> starts = {"Wicket_Start", "PlatformSDK_SetupGlobalConfig",
                                            "GlasswingInitSync", "N7CoreUISdkInitLibrary"};
      fuzzer.callAll(fuzzer.except(starts), pump);
      road.init(stage, game, library);
      const std::vector<os::ProcessId> hosts = stage.processes("Tendril");
      std::vector<size_t> order = fuzzer.everyExport();
      openAskingView(road, services, player, library);
      fuzzer.callAll(order, pump);
      std::atomic<int> running = kThreads;
      std::vector<std::jthread> threads;
      for (int thread = 0; thread < kThreads; ++thread) {
        std::ranges::shuffle(order, randomness());
        threads.emplace_back([&fuzzer, &running, order] {
          fuzzer.callAll(order, [] {});
          --running;
        });
      }
      await(
          "the threads' calls", [&] { return running == 0; }, 10 * kPatience);
      // Still working: one more round of calls, and the game's frames go on.
      openAskingView(road, services, player, library);
      fuzzer.callAll(fuzzer.everyExport(), pump);
      for (int frame = 0; frame < 10; ++frame) game.pump();

      const auto& longest = fuzzer.times().longest;
      const auto slowest =
          std::ranges::max_element(longest, {}, [](const auto& entry) { return entry.second; });
      figure(fmt::format("{}: calls", road.library), fuzzer.times().calls);
      figure(fmt::format("{}: slowest call (ms)", road.library),
             fmt::format("{} ({})", slowest->second, slowest->first));
      figure(fmt::format("{}: callbacks run, of them with a bad text", road.library),
             fmt::format("{}, {}", callbacksRun.load(), badTexts.load()));
      EXPECT_EQ(badTexts, 0) << "callbacks given null or text that is not UTF-8";
      // The processes beside the game survived what it passed on to them: a host that died would
      // have an heir, or none while its supervisor pauses.
      EXPECT_EQ(stage.processes("Tendril"), hosts) << "the host died";
    });
    for (const auto& entry : fs::recursive_directory_iterator(stage.temp())) {
      EXPECT_EQ(entry.path().string().find("TavGamePlatform/"), std::string::npos)
          << "the launcher left a crash dump: " << entry.path();
    }
    figure(fmt::format("{}: seconds", road.library), millisecondsSince(start) / 1000.0);
  }
  figure("exports called", exportsCalled);
}

}  // namespace
}  // namespace gsk::test
