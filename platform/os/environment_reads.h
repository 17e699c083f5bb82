#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gsk::os {

/** One read of an environment that another thread may be changing: its entries, or none where
 *  the read failed. */
using EnvironmentRead = std::function<std::optional<std::vector<std::string>>()>;

/** The entries of such an environment, from as many reads as it takes: those of two reads in a
 *  row that agree, or where no two do among a few, the entries that most of them hold. While reads
 *  fail it tries for a while, and gives none if none succeeded. */
std::optional<std::vector<std::string>> settledEntries(const EnvironmentRead& read);

}  // namespace gsk::os
