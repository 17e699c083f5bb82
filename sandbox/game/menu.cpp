#include "sandbox/game/menu.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sample {
namespace {

std::vector<const MenuPage*>& pages() {
  static std::vector<const MenuPage*> defined;
  return defined;
}

std::string variableOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

}  // namespace

MenuPage::MenuPage(int order, std::string title, std::vector<MenuItem> items)
    : order(order), title(std::move(title)), items(std::move(items)) {
  pages().insert(std::ranges::upper_bound(pages(), order, {}, &MenuPage::order), this);
}

const std::vector<const MenuPage*>& MenuPage::all() {
  return pages();
}

std::string gameFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string userDataPath() {
  return variableOr("GSK_SANDBOX_USER_DATA", gameFolder());
}

std::string servicesAddress() {
  return variableOr("GSK_SANDBOX_SERVICES", "");
}

void* kitFunction(const char* library, const char* name) {
  const std::string file = gameFolder() + "/lib" + library + ".so";
  void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  void* function = handle ? ::dlsym(handle, name) : nullptr;
  if (!function) {
    std::fprintf(stderr, "The kit is incomplete: %s\n", ::dlerror());
    std::exit(1);
  }
  return function;
}

}  // namespace sample
