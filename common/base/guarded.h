#pragma once

#include <exception>
#include <type_traits>

#include "common/base/log.h"

namespace gsk {

/** Runs the body of an export or of a thread. An exception is logged and gives `failure`. */
template <class Body, class Result = std::invoke_result_t<Body>>
Result guarded(const Body& body, std::type_identity_t<Result> failure) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    LOG_ERROR("unexpected exception: {}", error.what());
  } catch (...) {
    LOG_ERROR("unexpected exception");
  }
  return failure;
}

/** The same for a body without a result. */
template <class Body>
void guarded(const Body& body) noexcept {
  guarded([&] { return body(), true; }, false);
}

}  // namespace gsk
