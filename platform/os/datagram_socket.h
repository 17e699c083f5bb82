#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/process.h"

namespace gsk::os {

/** A named mailbox for whole messages between the user's processes. One thread may receive while
 *  others send. */
class DatagramSocket {
 public:
  struct Datagram {
    std::string bytes;
    /** As the system vouches for it. */
    ProcessId sender;
  };

  enum class SendResult { Sent, TimedOut, NoReceiver };

  /** Null if the name is taken. `sendTimeout` bounds the wait at a full mailbox. */
  static std::unique_ptr<DatagramSocket> bind(const std::string& name,
                                              std::chrono::milliseconds sendTimeout);
  DatagramSocket(const DatagramSocket&) = delete;
  ~DatagramSocket();

  SendResult sendTo(const std::string& name, std::string_view bytes) const;

  /** Takes the next message without waiting. None if there is none, and for one that is longer
   *  than `mostBytes` or comes from another user. */
  std::optional<Datagram> receive(size_t mostBytes) const;

  /** Readable while a message waits. */
  const Descriptor& descriptor() const { return socket_; }

 private:
  DatagramSocket(Descriptor folder, Descriptor socket, std::string name)
      : folder_(std::move(folder)), socket_(std::move(socket)), name_(std::move(name)) {}

  Descriptor folder_;
  Descriptor socket_;
  std::string name_;
};

}  // namespace gsk::os
