#pragma once

// What a refused limit is told, in the window's message box and on the
// command line alike.
inline constexpr char kInvalidNumberMessage[] = "Enter valid number";
inline constexpr char kTooBigNumberMessage[] = "Too big number";
