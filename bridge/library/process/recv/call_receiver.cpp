#include "bridge/library/process/recv/call_receiver.h"

#include "common/base/redact.h"

namespace gsk::tendril {

void CallReceiver::load(std::string_view name, const char* failure) {
  library_ = os::Library::loadSibling(name);
  if (!library_) log_.write("Init", failure, {{library_.error()}}, log::Level::Error);
  for (size_t row = 0; row < table_.size(); ++row) {
    entries_[row] = library_.find<void>(table_[row].call.name);
  }
}

void CallReceiver::dispatch(const ProcessMessage& message) const {
  const int function = message.function();
  for (size_t row = 0; row < table_.size(); ++row) {
    if (table_[row].call.function == function) {
      return serve(table_[row], entries_[row], message.arguments());
    }
  }
}

void CallReceiver::serve(const ServedCall& row, void* entry,
                         const ProcessMessage& arguments) const {
  // The sender masks these in its log, and this side's log shows them as well.
  for (const char* member : row.call.members) {
    if (member && isSecretName(member)) rememberSecret(arguments.text(member));
  }
  write(row.call, row.lines.always, arguments);
  if (!entry) return;
  write(row.call, row.lines.before, arguments);
  if (!row.invoke(entry, arguments)) {
    write(row.call, row.lines.refused, arguments, log::Level::Error);
  }
  write(row.call, row.lines.after, arguments);
}

void CallReceiver::write(const Call& call, const char* line, const ProcessMessage& arguments,
                         log::Level level) const {
  if (!line) return;
  const auto text = [&](size_t index) {
    return call.members[index] ? arguments.text(call.members[index]) : "";
  };
  log_.write(call.name, line, {{text(0), text(1)}}, level);
}

}  // namespace gsk::tendril
