#include "plot/records_reading.h"

#include "plot/decimal_text.h"
#include "plot/plot_errors.h"
#include "plot/tab_fields.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A record line: the kind, n, peak, steps, and for glide records the glide.
struct RecordKind {
    const char* name;
    std::size_t fields;
    std::size_t valueField;
};
constexpr std::array<RecordKind, 3> kKinds{{{"steps", 4, 3}, {"peak", 4, 2}, {"glide", 5, 4}}};

constexpr std::uint64_t kLargestCount = std::uint64_t{1} << 53;

const RecordKind& KindOf(std::string_view name) {
    for (const RecordKind& kind : kKinds) {
        if (name == kind.name) return kind;
    }
    throw ELineRefused("not a records line: it starts with neither steps, peak nor glide and a TAB");
}

double RecordValue(std::string_view text) {
    if (!IsDecimal(text)) throw ELineRefused("the peak is not a decimal number");
    const double value = DecimalValue(text);
    if (!std::isfinite(value)) throw ELineRefused("the peak is beyond 10^308, past any axis");
    return value;
}

}  // namespace

std::vector<RecordSeries> ReadRecords(LineReader& reader) {
    std::array<RecordSeries, kKinds.size()> series;
    std::vector<std::string_view> fields;
    ReadEveryLine(reader, [&](std::string_view line) {
        SplitFields(line, fields);
        const RecordKind& kind = KindOf(fields[0]);
        if (fields.size() != kind.fields) {
            throw ELineRefused(std::string("a ") + kind.name + " record has " + std::to_string(kind.fields) +
                               " fields separated by TAB, this line " + std::to_string(fields.size()));
        }
        if (!IsDecimal(fields[1]) || fields[1].find_first_not_of('0') == std::string_view::npos) {
            throw ELineRefused("n is not a positive decimal number");
        }
        const double peak = RecordValue(fields[2]);
        SmallDecimal(fields[3], kLargestCount, "the steps");
        double value = peak;
        if (kind.valueField != 2) {
            value = static_cast<double>(SmallDecimal(fields[kind.valueField], kLargestCount,
                                                     kind.valueField == 3 ? "the steps" : "the glide"));
        }
        RecordSeries& kindSeries = series[static_cast<std::size_t>(&kind - kKinds.data())];
        kindSeries.kind = kind.name;
        kindSeries.n.push_back(DecimalValue(fields[1]));
        kindSeries.value.push_back(value);
        kindSeries.largestNText = fields[1];
    });
    std::vector<RecordSeries> held;
    for (RecordSeries& kindSeries : series) {
        if (!kindSeries.n.empty()) held.push_back(std::move(kindSeries));
    }
    return held;
}
