#include "tests/support/shown_page.h"

#include <fmt/core.h>

#include "sandbox/stage/wait.h"

namespace gsk::test {
namespace {

constexpr char kLoadingLayer[] = "widgetLoadingContainer";
constexpr char kRefresh[] = "widgetErrorPage > pushButtonPageErrorRefresh";

}  // namespace

void awaitShownPage(sandbox::Services& services, sandbox::Player& player, const std::string& page,
                    int loads) {
  // Each refresh may meet the bound again, so the wait is longer than one page's.
  sandbox::await(
      fmt::format("load {} of the page {}, shown", loads, page),
      [&] {
        if (const auto refresh = player.find(kRefresh)) {
          // At once: a press that the caller made may take the layer away meanwhile, and then
          // this one falls on the loading layer.
          const sandbox::Rect& at = refresh->bounds;
          player.clickAt(at.x + at.width / 2, at.y + at.height / 2);
          player.awaitGone(kRefresh);
          return false;
        }
        // The loading layer covers the page until the load has ended, the bound's end included.
        return services.pageLoads(page) >= loads && !player.find(kLoadingLayer);
      },
      2 * sandbox::kPatience);
}

}  // namespace gsk::test
