#pragma once

// Exit statuses beside success (0) and those of a stop by a signal
// (stop_request.h), the same for every program of the tool.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
