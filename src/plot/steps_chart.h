#pragma once

#include "plot/picture.h"
#include "plot/steps_density.h"

#include <string>

// The cloud of steps against n, shaded by how many numbers each cell holds,
// and beside it, on the same steps, how many numbers take each number of steps.
Picture StepsPicture(const StepsDensity& density, const std::string& title);

// "Steps to 1 of the numbers 1 .. 10,000,000".
std::string StepsTitle(const StepsDensity& density);
