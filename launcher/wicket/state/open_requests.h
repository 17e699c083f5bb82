#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "launcher/core/records.h"
#include "launcher/wicket/state/stored_results.h"
#include "launcher/wicket/state/unserved_requests.h"

namespace gsk::wicket {

/** The requests with an answer that a launcher took, from the send until their answer, or until
 *  the launcher says that one only brought forward a window that was open. A launcher that dies
 *  leaves its own for its heir: the heir sends the results that it finds stored and then says
 *  which of the requests it opens again; each of the rest is over, and gets its failure here. So a
 *  request that no launcher answers still gets one answer. Not thread-safe. */
class OpenRequests {
 public:
  using Launcher = StoredResults::Launcher;

  /** A failure that ends a request, and the launcher that was handed the request. */
  struct Ended {
    Reply reply;
    Launcher handedTo;
  };

  /** The launcher has taken the request; one with no answer is not kept. */
  void handed(const ipc::LinkMessage& request, Launcher to);
  /** Ends the request that the result answers: one that its launcher was handed, or else the
   *  oldest; a replayed result answers only a request that a launcher before its own was handed.
   *  False if it answers none. */
  bool answered(const ipc::LinkMessage& result, Launcher from);
  /** `by` has replayed: of the requests that launchers before it took, it holds the oldest of each
   *  id in `holds`, and the others are over. */
  std::vector<Ended> replayed(Launcher by, const std::vector<int>& holds);
  /** `from` only brought forward the window of a request that it was handed, which gets no
   *  answer: it is over. Returns that request; none if `from` was handed no such request. */
  std::optional<ipc::LinkMessage> broughtForward(const launcher::BroughtForwardNote& note,
                                                 Launcher from);
  /** Every request ends. */
  std::vector<Ended> endAll();

  bool empty() const { return open_.empty(); }

 private:
  struct Open {
    ipc::LinkMessage request;
    Reply failure;
    Launcher handedTo;
  };

  std::deque<Open> open_;
};

}  // namespace gsk::wicket
