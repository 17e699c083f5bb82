#pragma once

#include <utility>

namespace gsk {

/** Holds a static object that is never destroyed. A game may exit while the kit's threads are at
 *  work, so whatever they can reach must outlast the destructors of statics:
 *
 *      static Immortal<Registry> registry;
 *      return *registry;
 */
template <class T>
class Immortal {
 public:
  template <class... Arguments>
  explicit Immortal(Arguments&&... arguments)
      : object_(new T(std::forward<Arguments>(arguments)...)) {}
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;

  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }

 private:
  T* const object_;
};

}  // namespace gsk
