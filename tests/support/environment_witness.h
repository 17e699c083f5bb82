#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sandbox/stage/stage.h"

namespace gsk::test {

/** The names that a game thread keeps changing in the trials of each road (see EnvironmentChurn).
 */
inline constexpr int kChurnedVariables = 400;

/** Stands in for a program of the stage's kit: each start of it writes the environment that it
 *  was given to a file of its own, and ends. */
class EnvironmentWitness {
 public:
  EnvironmentWitness(sandbox::Stage& stage, const std::string& program);

  /** Waits until that many starts in all have written theirs, and returns them in the order of
   *  their ends, each as its entries. */
  std::vector<std::set<std::string>> await(size_t count) const;

 private:
  std::filesystem::path folder_;
};

/** This process's environment as entries but PWD, on a thread where nothing changes it
 *  meanwhile. */
std::set<std::string> environmentEntries();

/** Empty if `environment` holds every entry of `wanted`; else how many it lacks, and one. */
std::string lacking(const std::set<std::string>& wanted, const std::set<std::string>& environment);

}  // namespace gsk::test
