#pragma once

#include <filesystem>
#include <string>

#include "platform/os/descriptor.h"

namespace gsk::sandbox {

/** What a log that rotates (`name.log`, then `name.1.log` to `name.3.log`) has gained since this
 *  object was made. It follows the file that was then the newest by its inode, which it keeps open
 *  so that no other file can take that inode, and so misses nothing and reads nothing twice when
 *  the log rotates meanwhile.
 *
 *      const LogTail since(log);
 *      host.kill();
 *      await("the line", [&] { return since.text().contains(" client process exit "); });
 */
class LogTail {
 public:
  explicit LogTail(std::filesystem::path file);

  /** Throws if the log has rotated so often that the file it follows has gone. */
  std::string text() const;

 private:
  std::filesystem::path file_;
  /** Closed if there was no file yet: then all that the log holds is new. */
  os::Descriptor followed_;
  uint64_t inode_ = 0;
  size_t length_ = 0;
};

}  // namespace gsk::sandbox
