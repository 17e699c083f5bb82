#include "tests/support/environment_churn.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace gsk::test {
namespace {

constexpr int kNamesPerRound = 48;
constexpr size_t kFramesKept = 64;
constexpr size_t kSmallestFrame = 512;

}  // namespace

EnvironmentChurn::EnvironmentChurn()
    : thread_([this](const std::stop_token& stop) {
        std::vector<std::string> names;
        for (int i = 0; i < kNamesPerRound; ++i) names.push_back("GSK_CHURN_" + std::to_string(i));
        // Memory that the game takes meanwhile keeps the environment from growing where it is.
        std::vector<std::string> frames(kFramesKept);
        for (size_t round = 0; !stop.stop_requested();) {
          for (const std::string& name : names) {
            ::setenv(name.c_str(), "churned", 1);
            const size_t frame = round++ % frames.size();
            frames[frame] =
                std::string(kSmallestFrame + frame * kSmallestFrame / frames.size(), 'f');
          }
          for (const std::string& name : names) ::unsetenv(name.c_str());
          changes_ += 2 * names.size();
        }
      }) {}

EnvironmentChurn::~EnvironmentChurn() = default;

}  // namespace gsk::test
