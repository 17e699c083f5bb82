#pragma once

#include <functional>

#include "launcher/login/native/login_frame.h"

namespace gsk::launcher {

/** The check box and the links to the agreements under the login button of a view. */
class ConsentRow {
 public:
  /** The phone view is also the register view, and its events tell the two apart. */
  enum class Place { Account, Phone, Register };

  /** Hidden until `show`. */
  ConsentRow(LoginFrame& frame, Place place);

  void show(bool cooperation);
  void setPlace(Place place) { place_ = place; }

  /** True if the box is checked or the player agrees when asked. `reportClick` gets the "type"
   *  that says which it was. */
  bool obtain(const std::function<void(const char* type)>& reportClick = [](const char*) {});

 private:
  struct Link;

  /** The row's controls end in 1 on the account view and in 2 on the phone view. */
  std::string named(const char* stem) const;
  std::string promptText() const;
  void open(const Link& link);

  LoginFrame& frame_;
  Place place_;
  bool cooperation_ = false;
};

}  // namespace gsk::launcher
