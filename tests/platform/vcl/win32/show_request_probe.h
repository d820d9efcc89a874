#pragma once

// What show_request_probe found after its start, one bit each in its exit code.
constexpr int kFormVisible = 1;
constexpr int kFormMaximized = 2;
constexpr int kProgramMinimized = 4;
constexpr int kFormActive = 8;
constexpr int kFormVisibleAfterRestore = 16;
