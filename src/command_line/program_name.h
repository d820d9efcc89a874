#pragma once

// The name every message of the program begins with ("collatz-cli: ..."),
// set once by main before anything is said.
void SetProgramName(const char* name) noexcept;
const char* ProgramName() noexcept;
