#pragma once

#include <span>
#include <vector>

#include "bridge/library/process/call_log.h"
#include "bridge/library/process/recv/served_call.h"
#include "platform/os/module.h"

namespace gsk::tendril {

/** Carries out a module's calls in the library that serves them. */
class CallReceiver {
 public:
  /** A call that is not in the table is ignored, and one that the library lacks is skipped. */
  void dispatch(const ProcessMessage& message) const;

 protected:
  CallReceiver(CallLog log, std::span<const ServedCall> table)
      : log_(log), table_(table), entries_(table.size()) {}

  /** Loads the library from this one's folder, before the first call. `failure` is the log line,
   *  with a placeholder for the reason. */
  void load(std::string_view name, const char* failure);

  const os::Library& library() const { return library_; }

 private:
  void serve(const ServedCall& row, void* entry, const ProcessMessage& arguments) const;
  void write(const Call& call, const char* line, const ProcessMessage& arguments,
             log::Level level = log::Level::Info) const;

  CallLog log_;
  std::span<const ServedCall> table_;
  os::Library library_;
  std::vector<void*> entries_;
};

}  // namespace gsk::tendril
