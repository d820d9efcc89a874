#include "plot/axis_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Labels past this many would crowd a chart's width.
constexpr double kMostDecadeLabels = 6;
// A log axis spans at least this many decades, so that a single value, or a
// few close together, sit on an axis with readable ticks.
constexpr double kLeastDecades = 0.2;
// Room beyond the data at each end of a log axis, as a share of its span:
// the end markers stay whole.
constexpr double kLogMargin = 0.04;

std::string Label(double value, int digitsAfterPoint) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*E", digitsAfterPoint, value);
    return text;
}

struct TickSet {
    std::vector<double> values;
    int digitsAfterPoint = 0;
};

void AddIfWithin(TickSet& ticks, double value, const LogAxis& axis) {
    const double log = std::log10(value);
    if (log >= axis.lowLog10 - 1e-9 && log <= axis.highLog10 + 1e-9) ticks.values.push_back(value);
}

// Powers of ten `every` decades apart.
TickSet Decades(const LogAxis& axis, double every) {
    TickSet ticks;
    for (double decade = std::ceil(axis.lowLog10 / every) * every; decade <= axis.highLog10 + 1e-9; decade += every) {
        AddIfWithin(ticks, std::pow(10, decade), axis);
    }
    return ticks;
}

TickSet OneTwoFive(const LogAxis& axis) {
    TickSet ticks;
    for (double decade = std::floor(axis.lowLog10); decade <= std::ceil(axis.highLog10); ++decade) {
        for (const double mantissa : {1.0, 2.0, 5.0}) AddIfWithin(ticks, mantissa * std::pow(10, decade), axis);
    }
    return ticks;
}

// Round steps of the values themselves, for data within less than a decade or so.
TickSet EvenSteps(const LogAxis& axis) {
    const double low = std::pow(10, axis.lowLog10);
    const double high = std::pow(10, axis.highLog10);
    const double interval = TickInterval(high - low, 4);
    TickSet ticks;
    for (double value = std::ceil(low / interval) * interval; value <= high; value += interval) {
        AddIfWithin(ticks, value, axis);
    }
    ticks.digitsAfterPoint =
        std::max(0, static_cast<int>(std::floor(std::log10(high)) - std::floor(std::log10(interval))));
    return ticks;
}

}  // namespace

double TickInterval(double span, int ticks) {
    const double decade = std::pow(10, std::floor(std::log10(span / ticks)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (span / (step * decade) <= ticks * 1.5) return step * decade;
    }
    return 10 * decade;
}

AxisRange RangeToTickAbove(double low, double high, double margin, int ticks) {
    const AxisRange padded{low - margin, high + margin};
    const double interval = TickInterval(padded.high - padded.low, ticks);
    return {padded.low, std::ceil(padded.high / interval) * interval};
}

LogAxis FittedLogAxis(double low, double high) {
    const double lowLog = std::log10(low);
    const double highLog = std::log10(high);
    const double middle = (lowLog + highLog) / 2;
    const double half = std::max(highLog - lowLog, kLeastDecades) / 2 * (1 + 2 * kLogMargin);
    LogAxis axis{middle - half, middle + half, {}, {}};
    const double decadesALabel = std::ceil(2 * half / kMostDecadeLabels);
    TickSet ticks = Decades(axis, decadesALabel);
    if (ticks.values.size() < 3) ticks = OneTwoFive(axis);
    if (ticks.values.size() < 2) ticks = EvenSteps(axis);
    axis.ticks = ticks.values;
    for (const double value : ticks.values) axis.labels.push_back(Label(value, ticks.digitsAfterPoint));
    return axis;
}
