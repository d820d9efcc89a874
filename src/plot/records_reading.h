#pragma once

#include "plot/line_reader.h"

#include <string>
#include <vector>

// One kind of record (steps, peak, glide) as a records file holds it: each
// record's n and the value it set, in the file's order.
struct RecordSeries {
    std::string kind;
    std::vector<double> n;
    std::vector<double> value;
    std::string largestNText;
};

// Every kind the file holds, in the order steps, peak, glide; EInputRefused
// for a line that is not a record.
std::vector<RecordSeries> ReadRecords(LineReader& reader);
