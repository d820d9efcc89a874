#pragma once

#include "plot/picture.h"
#include "plot/records_reading.h"

#include <string>
#include <vector>

// A chart per kind of record, side by side, each on the axes its growth shows
// on: steps and glides against log n, peaks against n on log-log axes with the
// line n^2 beside them.
Picture RecordsPicture(const std::vector<RecordSeries>& records, const std::string& title);

// "Records of 3x+1, the last at n = 63,728,127" (the largest record's n: the file
// does not say how far its search went).
std::string RecordsTitle(const std::vector<RecordSeries>& records);
