#pragma once

#include <string_view>

// The id the tool is installed under on the desktop: it names the desktop
// file, the icon and the AppStream component in packaging/.
inline constexpr std::string_view kDesktopEntry = "org.example.Collatz";
