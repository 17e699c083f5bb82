#pragma once

namespace gsk::launcher {

/** What the launcher tells the services about itself. */
inline constexpr char kSdkVersion[] = "5.0.5";
inline constexpr char kSdkType[] = "11";

}  // namespace gsk::launcher
