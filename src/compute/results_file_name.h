#pragma once

// Where a run's lines go unless told otherwise: relative, so into the current directory.
inline constexpr char kResultsFileName[] = "results.txt";
