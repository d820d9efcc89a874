#pragma once

#include "plot/path_reading.h"
#include "plot/picture.h"

#include <string>

// log2 of each value of the path against the step, the peak marked.
Picture PathPicture(const PathValues& path, const std::string& title);

// "The path of 27: 111 steps to 1, peak 9,232 at step 77".
std::string PathTitle(const PathValues& path);
