#pragma once

#include <string>
#include <vector>

// How a chart's axes are fitted to the data they carry: the range follows the
// data, not a fixed origin, and labelled ticks fall on round numbers.

// 1, 2 or 5 times a power of ten, for about `ticks` ticks along the span.
double TickInterval(double span, int ticks);

struct AxisRange {
    double low;
    double high;
};

// Data from `low` to `high`, `margin` beyond both ends, the top carried on to
// the round tick above it (about `ticks` of them) so that a label lies past
// the largest value.
AxisRange RangeToTickAbove(double low, double high, double margin, int ticks);

// A log axis over data from `low` to `high` (both positive), drawn in
// log10: its range, a little wider than the data's, and its labelled ticks:
// powers of ten a few decades apart where that gives three or more; else 1,
// 2 and 5 times them where that gives two or more; else round steps of the
// values ("1.2E+09").
struct LogAxis {
    double lowLog10;
    double highLog10;
    std::vector<double> ticks;
    std::vector<std::string> labels;
};
LogAxis FittedLogAxis(double low, double high);
