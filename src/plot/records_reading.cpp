#include "plot/records_reading.h"

#include "plot/decimal_text.h"
#include "plot/plot_errors.h"
#include "plot/tab_fields.h"
#include "records/lines/record_line.h"
#include "records/lines/text_fields.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// In the order of RecordKind, which is the order the series are kept in.
constexpr std::array<RecordKind, 3> kKinds{RecordKind::kSteps, RecordKind::kPeak, RecordKind::kGlide};

// Steps and glides are drawn as doubles, which hold every count up to 2^53.
constexpr std::uint64_t kLargestCount = std::uint64_t{1} << 53;

double DrawableCount(std::uint64_t count, std::string_view what) {
    if (count > kLargestCount) RefusePassing(what, kLargestCount);
    return static_cast<double>(count);
}

double DrawablePeak(double peak) {
    if (!std::isfinite(peak)) throw ELineRefused("the peak is beyond 10^308, past any axis");
    return peak;
}

// A peak as the axes take it, rounded to the nearest double (infinity past
// their range). Past 128 bits its top 128 bits are rounded, the lowest of
// them set when any bit below them is: that bit lies far below a double's
// precision and only breaks the ties a plain cut would round the wrong way.
double PeakValue(const TrajectoryPeak& peak) {
    if (!peak.big) return static_cast<double>(peak.wide);
    const int dropped = static_cast<int>(peak.big->BitWidth()) - 128;
    auto top = static_cast<WideValue>(*peak.big >> dropped);
    if (peak.big->TrailingZeros() < dropped) top |= 1;
    return std::ldexp(static_cast<double>(top), dropped);
}

RecordKind KindNamed(std::string_view name) {
    for (const RecordKind kind : kKinds) {
        if (name == KindName(kind)) return kind;
    }
    throw ELineRefused("not a records line: it starts with neither steps, peak nor glide and a TAB");
}

// ReadRecordLine tells only that a line is none; the user is told the first
// field to mend, as the line reads.
[[noreturn]] void RefuseLine(std::string_view line) {
    std::vector<std::string_view> fields;
    SplitFields(line, fields);
    const RecordKind kind = KindNamed(fields[0]);
    const std::size_t expected = kind == RecordKind::kGlide ? 5 : 4;
    const std::string name(KindName(kind));
    if (fields.size() != expected) {
        throw ELineRefused("a " + name + " record has " + std::to_string(expected) +
                           " fields separated by TAB, this line " + std::to_string(fields.size()));
    }
    if (!IsDecimal(fields[1])) throw ELineRefused("n is not a positive decimal number");
    if (std::string_view n = fields[1]; !TakeDecimal(n)) throw ELineRefused("n passes 2^128 - 1");
    if (!IsDecimal(fields[2])) throw ELineRefused("the peak is not a decimal number");
    DrawablePeak(DecimalValue(fields[2]));
    SmallDecimal(fields[3], kLargestCount, "the steps");
    if (kind == RecordKind::kGlide) SmallDecimal(fields[4], kLargestCount, "the glide");
    throw ELineRefused("not a records line: " + name + " TAB n TAB peak TAB steps" +
                       (kind == RecordKind::kGlide ? " TAB glide" : ""));
}

}  // namespace

std::vector<RecordSeries> ReadRecords(LineReader& reader) {
    std::array<RecordSeries, kKinds.size()> series;
    ReadEveryLine(reader, [&](std::string_view line) {
        const std::optional<RecordLineFields> read = ReadRecordLine(line);
        if (!read) RefuseLine(line);
        const RecordCandidate& record = read->record;
        if (record.n == 0) throw ELineRefused("n is not a positive decimal number");
        const double peak = DrawablePeak(PeakValue(record.peak));
        const double steps = DrawableCount(record.steps, "the steps");
        double value = read->kind == RecordKind::kSteps ? steps : peak;
        if (read->kind == RecordKind::kGlide) value = DrawableCount(record.glide, "the glide");
        RecordSeries& kindSeries = series[static_cast<std::size_t>(read->kind)];
        kindSeries.kind = KindName(read->kind);
        kindSeries.n.push_back(static_cast<double>(record.n));
        kindSeries.value.push_back(value);
        kindSeries.largestNText = DecimalText(record.n);
    });
    std::vector<RecordSeries> held;
    for (RecordSeries& kindSeries : series) {
        if (!kindSeries.n.empty()) held.push_back(std::move(kindSeries));
    }
    return held;
}
