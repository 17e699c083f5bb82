#include "sandbox/stage/stage.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "common/base/settings.h"
#include "common/base/text.h"
#include "platform/os/desktop.h"
#include "platform/os/files.h"
#include "sandbox/stage/display.h"
#include "sandbox/stage/programs.h"

namespace gsk::sandbox {
namespace fs = std::filesystem;
namespace {

using Screen = StageOptions::Screen;

constexpr const char* kStageVariable = "GSK_SANDBOX_STAGE";

constexpr char kRuntimePrefix[] = "gsk-stage-";
/** The longest socket address below the temporary folder: a probe's, named for a process number
 *  that the kernel's highest allows. */
constexpr size_t kLongestSocketName =
    std::string_view("/gsk-stage-XXXXXX/probes/4194304").size() + 1;

/** What the last stage of this process set TMPDIR to. */
std::string& temporaryFolderOfLastStage() {
  static std::string folder;
  return folder;
}

/** The machine's temporary folder, as TMPDIR names it, or named before a stage here replaced it. */
fs::path machineTemporaryFolder() {
  static fs::path machine = "/tmp";
  const std::string named = textOf(std::getenv("TMPDIR"));
  if (named != temporaryFolderOfLastStage()) {
    machine = fs::path(named).is_absolute() ? fs::path(named) : fs::path("/tmp");
  }
  return machine;
}

/** Its sockets need short paths, so the folder is in the machine's temporary folder, or in /tmp
 *  where that one's path is too long for them. */
fs::path runtimeFolderPrefix() {
  const fs::path temp = machineTemporaryFolder();
  if (temp.native().size() + kLongestSocketName > sizeof(sockaddr_un::sun_path)) {
    fmt::print(stderr,
               "The stage's runtime folder is in /tmp: TMPDIR is too long for a socket's "
               "address below it.\n");
    return fs::path("/tmp") / kRuntimePrefix;
  }
  return temp / kRuntimePrefix;
}

/** Far above the end of a program of the kit whose game has gone, with its leak check. */
constexpr auto kOrphansEnd = std::chrono::seconds(20);

/** Left by the process that started it, and no longer below this one. */
bool isOrphan(os::ProcessId process) {
  return !isDescendantOf(process, os::currentProcessId());
}

fs::path makeUniqueFolder(const fs::path& prefix) {
  fs::create_directories(prefix.parent_path());
  std::string name = prefix.string() + "XXXXXX";
  if (!::mkdtemp(name.data())) throw StepFailure("cannot create " + name);
  return name;
}

void setVariable(const char* name, const std::string& value) {
  ::setenv(name, value.c_str(), 1);
}

/** The whole lines of a file that may be growing. */
std::vector<std::string> linesOf(const fs::path& file) {
  const std::string text = os::readFile(file).value_or("");
  return split(text.substr(0, text.rfind('\n') + 1), '\n');
}

fs::path templateOf(const ConfigFile& config) {
  return (sourceFolder() / "sandbox/config" / config.name) += ".json";
}

/** What stands between the marker lines of one of the build's public keys. */
std::string publicKeyLine(const std::string& pair) {
  auto lines = split(fileText(buildFolder() / "keys" / (pair + ".pub")), '\n');
  std::erase_if(lines, [](const std::string& line) { return line.starts_with('-'); });
  return join(lines, "");
}

}  // namespace

Stage::Stage(const StageOptions& options)
    // Beside the build; socket paths must be short, though.
    : root_(makeUniqueFolder(buildFolder() / "stages/")),
      runtime_(makeUniqueFolder(runtimeFolderPrefix())) {
  // A destructor runs only for what was made whole.
  try {
    setUp(options);
  } catch (...) {
    tearDown();
    throw;
  }
}

void Stage::setUp(const StageOptions& options) {
  copyKit();
  enterEnvironment(options);
  services_ = std::make_unique<Services>(root_ / "ca.pem", nullptr);
  if (options.screen == Screen::Virtual || options.screen == Screen::VirtualWithoutCompositor) {
    display_ = std::make_unique<Display>(options, root_ / "display.log");
  }
  player_ = std::make_unique<Player>(runtime_ / "probes");
  writeConfiguration();

  // Set last: only what is started from here on is a straggler at the end.
  setVariable(kStageVariable, root_);
  setVariable("GSK_SANDBOX_SERVICES", services_->http());
}

std::vector<os::ProcessId> Stage::descendants() const {
  return processesWhoseEnvironmentHolds(fmt::format("{}={}", kStageVariable, root_.string()));
}

Stage::~Stage() {
  tearDown();
}

void Stage::tearDown() {
  if (kLeaksAreChecked) {
    // A program of the kit whose game has ended ends on its own and checks for leaks as it
    // does; killed, it would not. Those still held by a process of this test are not waited for.
    waitUntil([&] { return std::ranges::none_of(descendants(), isOrphan); }, kOrphansEnd);
  }
  for (const os::ProcessId id : descendants()) {
    if (auto process = os::Process::open(id)) {
      process->kill();
      process->wait(kPatience);
    }
  }
  ::unsetenv(kStageVariable);
  services_.reset();
  display_.reset();

  std::error_code ignored;
  fs::remove_all(runtime_, ignored);
  if (std::getenv("GSK_KEEP_STAGE")) {
    fmt::print(stderr, "The stage is kept in {}\n", root_.string());
  } else {
    fs::remove_all(root_, ignored);
  }
}

// Only what the build made, as it lists it: a file that a run of the kit left in the build's
// folders, such as a store that a library keeps beside itself, would change what every test finds.
void Stage::copyKit() {
  const fs::path list = buildFolder() / "built_files";
  if (!fs::exists(list)) throw StepFailure("the build lists no files in " + list.string());
  for (const std::string& line : linesOf(list)) {
    const fs::path built = line;
    for (const fs::path& root : {buildFolder() / "kit", buildFolder() / "sandbox"}) {
      const fs::path name = built.lexically_relative(root);
      if (name.empty() || *name.begin() == "..") continue;
      if (fs::is_directory(built)) {
        fs::create_directories(kit() / name);
      } else {
        install(built, name);
      }
    }
  }
}

void Stage::enterEnvironment(const StageOptions& options) {
  if (options.screen == Screen::Real) {
    // The display's key is looked for in the home folder, which is about to change.
    ::setenv("XAUTHORITY", (os::homeFolder() / ".Xauthority").c_str(), 0);
  } else {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL"}) ::unsetenv(name);
    setVariable("LANG", "C.UTF-8");
    setVariable("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    setVariable("QT_PLUGIN_PATH", buildFolder() / "plugins");
    setVariable("QT_QPA_GENERIC_PLUGINS", "gskprobe");
    // There is no graphics card, and several stages may share the machine. The flags replace the
    // switches that the kit hands the engine, so they carry those as well.
    setVariable("QTWEBENGINE_CHROMIUM_FLAGS",
                join(os::browserEngineSwitches(), " ") + " --disable-gpu --log-level=3");
    setVariable("LP_NUM_THREADS", "2");

    const fs::path opener = root_ / "bin/xdg-open";
    os::replaceFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/../opened-links\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    setVariable("PATH", opener.parent_path().string() + ":" + textOf(std::getenv("PATH")));
  }

  const std::pair<const char*, fs::path> folders[] = {
      {"HOME", home()},
      {"TMPDIR", temp()},
      {"XDG_CACHE_HOME", home() / ".cache"},
      {"XDG_CONFIG_HOME", home() / ".config"},
      {"XDG_DATA_HOME", home() / ".local/share"},
      {"XDG_RUNTIME_DIR", runtime_},
      {"GSK_SANDBOX_PROBES", runtime_ / "probes"},
      {"GSK_SANDBOX_USER_DATA", userData()},
      // Compiling the software renderer's shaders anew would cost every stage a second.
      {"MESA_SHADER_CACHE_DIR", buildFolder() / "shader-cache"},
  };
  for (const auto& [name, folder] : folders) {
    fs::create_directories(folder);
    setVariable(name, folder);
  }
  temporaryFolderOfLastStage() = temp();
  setVariable("GSK_SETTINGS", root_ / "settings.ini");
  setVariable("GSK_SANDBOX_EVENTS", root_ / "events.jsonl");
  setVariable("no_proxy", "127.0.0.1,localhost");
  // The engine adds this to its process's environment as it starts. Adding a name moves an
  // environment that setenv has already grown, as the lines above do, and frees the old one under
  // any thread reading it then, such as the bridge's while it starts its host. With the name there,
  // the engine only replaces its value.
  setVariable("force_s3tc_enable", "true");
}

void Stage::writeConfiguration() {
  os::replaceFile(root_ / "settings.ini", expand(sourceFolder() / "sandbox/config/sandbox.ini"));
  for (const ConfigFile& config : kConfigFiles) {
    if (fs::exists(templateOf(config))) signConfig(config, configText(config));
  }
}

std::string Stage::expand(const fs::path& templateFile) const {
  const std::pair<const char*, std::string> values[] = {
      {"${HTTP}", services_->http()},
      {"${HTTPS}", services_->https()},
      {"${STRANGER}", services_->stranger()},
      {"${CA_FILE}", root_ / "ca.pem"},
      {"${KIT}", kit()},
      {"${REAL_NAME_SIGN_KEY}", publicKeyLine("real_name_sign")},
      {"${REAL_NAME_NAME_KEY}", publicKeyLine("real_name_name")},
      {"${REAL_NAME_ID_KEY}", publicKeyLine("real_name_id")},
  };
  std::string text = fileText(templateFile);
  for (const auto& [name, value] : values) text = replaceAll(text, name, value);
  return text;
}

os::Library Stage::load(std::string_view name) const {
  os::Library library = os::Library::load(kit() / os::libraryFileName(name));
  if (!library) throw StepFailure(library.error());
  return library;
}

// Programs and libraries are linked: the loader takes a link for the file that a test program
// loads from the build, and loads it once. Everything else is copied, so that what a test writes
// in its stage stays out of the build.
void Stage::install(const fs::path& file, const fs::path& name) {
  const fs::path target = kit() / name;
  fs::create_directories(target.parent_path());
  // Removed first: a program of the stage may still run from the file it replaces.
  fs::remove(target);
  if ((fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none) {
    std::error_code notLinkable;
    fs::create_hard_link(file, target, notLinkable);
    if (!notLinkable) return;
  }
  fs::copy_file(file, target);
}

void Stage::set(const std::string& section, const std::string& name, const std::string& value) {
  std::ofstream(root_ / "settings.ini", std::ios::app)
      << fmt::format("\n[{}]\n{} = {}\n", section, name, value);
}

std::string Stage::configText(const ConfigFile& config) const {
  return expand(templateOf(config));
}

void Stage::signConfig(const ConfigFile& config, const std::string& text) {
  Settings shipped;
  shipped.overlay(kit() / "gsk.ini");
  const auto privateKey = os::readFile(buildFolder() / "keys/config.pem");
  if (!privateKey ||
      !writeSignedFile(config.in(kit()), text, configCipher(config.family, shipped), *privateKey)) {
    throw StepFailure("cannot sign configuration: the sandbox needs the development key pair");
  }
}

std::vector<os::ProcessId> Stage::processes(std::string_view program) const {
  const fs::path wanted = fs::weakly_canonical(kit() / program);
  return processesWhere([&](const fs::path& process) {
    std::error_code ended;
    return fs::read_symlink(process / "exe", ended) == wanted;
  });
}

std::vector<Json> Stage::events() const {
  std::vector<Json> records;
  for (const std::string& line : linesOf(root_ / "events.jsonl")) {
    records.push_back(Json::parse(line));
  }
  return records;
}

std::vector<std::string> Stage::openedLinks() const {
  return linesOf(root_ / "opened-links");
}

}  // namespace gsk::sandbox
