#pragma once

#include "plot/line_reader.h"
#include "plot/steps_density.h"

// Reads a table or range (lines "n TAB peak TAB steps") into `density`;
// EInputRefused for a line of another shape.
void ReadTable(LineReader& reader, StepsDensity& density);
