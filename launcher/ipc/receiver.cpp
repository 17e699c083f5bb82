#include "launcher/ipc/receiver.h"

#include <algorithm>
#include <random>

#include "common/base/guarded.h"
#include "platform/os/thread.h"

namespace gsk::ipc {
namespace {

constexpr std::chrono::milliseconds kSendTimeout{500};
constexpr int kAddressAttempts = 4;

uint32_t randomAddress() {
  std::random_device random;
  return std::uniform_int_distribution<uint32_t>(1, INT32_MAX)(random);
}

}  // namespace

std::string MailboxName(uint32_t address) {
  return fmt::format("TxSDK-SPINDLE-{:08X}", address);
}

std::unique_ptr<CMessageWndReceiver> CMessageWndReceiver::open(OnRecord onRecord) {
  std::optional<std::string> key = ScrambleKey();
  if (!key) return nullptr;
  std::unique_ptr<CMessageWndReceiver> receiver(new CMessageWndReceiver);
  receiver->key_ = std::move(*key);
  receiver->onRecord_ = std::move(onRecord);
  for (int attempt = 0; attempt < kAddressAttempts; ++attempt) {
    receiver->address_ = randomAddress();
    receiver->socket_ = os::DatagramSocket::bind(MailboxName(receiver->address_), kSendTimeout);
    if (receiver->socket_) return receiver;
  }
  LOG_ERROR("cannot create a socket in the runtime folder");
  return nullptr;
}

bool CMessageWndReceiver::run() {
  os::StartedThread started = os::startThread("node", [this](const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { wakeup_.raise(); });
    while (!stop.stop_requested()) guarded([this] { serveOnce(); });
  });
  if (!started) {
    LOG_ERROR("cannot start the thread of a node: {}", started.refusal);
    return false;
  }
  thread_ = std::move(started.thread);
  return true;
}

void CMessageWndReceiver::pause() {
  thread_ = {};
}

bool CMessageWndReceiver::SendScrambled(const Record& record, uint32_t address) const {
  const std::optional<std::string> bytes = EncodeRecord(record);
  return bytes && socket_->sendTo(MailboxName(address), ScramblePayload(*bytes, key_)) !=
                      os::DatagramSocket::SendResult::NoReceiver;
}

void CMessageWndReceiver::post(std::function<void()> task) {
  tasks_.post(std::move(task));
  wakeup_.raise();
}

void CMessageWndReceiver::startTimer(Timer timer, std::chrono::milliseconds interval,
                                     std::function<void()> tick) {
  timers_.try_emplace(timer, RunningTimer{interval, Clock::now() + interval, std::move(tick)});
}

void CMessageWndReceiver::serveOnce() {
  const os::Descriptor* ready =
      os::waitReadable({&wakeup_.descriptor(), &socket_->descriptor()}, tickNextTimer());
  if (ready == &socket_->descriptor()) {
    receive();
  } else if (ready) {
    wakeup_.clear();
    tasks_.run();
  }
}

void CMessageWndReceiver::receive() {
  const auto datagram = socket_->receive(kLargestPayload);
  const auto bytes = datagram ? UnscramblePayload(datagram->bytes, key_) : std::nullopt;
  if (const auto record = bytes ? DecodeRecord(*bytes) : std::nullopt) {
    onRecord_(*record, datagram->sender);
  }
}

// Returns how long there is nothing more to do.
os::Timeout CMessageWndReceiver::tickNextTimer() {
  if (timers_.empty()) return os::kForever;
  RunningTimer& next = std::ranges::min_element(timers_, {}, [](const auto& entry) {
                         return entry.second.due;
                       })->second;
  const Clock::time_point now = Clock::now();
  if (next.due > now) return std::chrono::ceil<std::chrono::milliseconds>(next.due - now);
  next.due = now + next.interval;
  const std::function<void()> tick = next.tick;  // a tick may stop its own timer
  tick();
  return std::chrono::milliseconds(0);
}

}  // namespace gsk::ipc
