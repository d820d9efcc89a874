#include "records/records_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

std::uint64_t TextCheck(std::string_view text, std::uint64_t previous) {
    std::uint64_t check = previous;
    for (const char c : text) {
        check ^= static_cast<unsigned char>(c);
        check *= 0x100000001b3u;
    }
    return check;
}

std::string HexText(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::optional<WideValue> TakeDecimal(std::string_view& text) {
    WideValue value = 0;
    std::size_t used = 0;
    for (; used < text.size() && text[used] >= '0' && text[used] <= '9'; ++used) {
        const unsigned digit = static_cast<unsigned>(text[used] - '0');
        if (value > (~WideValue{0} - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (used == 0) return std::nullopt;
    text.remove_prefix(used);
    return value;
}

std::optional<TrajectoryPeak> TakeDecimalPeak(std::string_view& text) {
    if (const std::optional<WideValue> wide = TakeDecimal(text)) return TrajectoryPeak(*wide);
    // Past 2^128 - 1, or no number at all.
    const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0 || digits > kLongestPeakDigits) return std::nullopt;
    std::optional<BigValue> big = TryStrToBig(text.substr(0, digits));
    if (!big) return std::nullopt;
    text.remove_prefix(digits);
    return TrajectoryPeak(std::move(*big));
}

namespace {

// A decimal field ended by `end`, taken off the front of `text` by `take`, as
// the merger writes it: no leading zero.
template <class Take>
auto TakeField(std::string_view& text, std::string_view end, Take take) -> decltype(take(text)) {
    const bool leadingZero = text.size() > 1 && text[0] == '0' && text[1] >= '0' && text[1] <= '9';
    auto value = take(text);
    if (!value || leadingZero || !text.starts_with(end)) return std::nullopt;
    text.remove_prefix(end.size());
    return value;
}

std::optional<WideValue> TakeNumber(std::string_view& text, std::string_view end) {
    return TakeField(text, end, [](std::string_view& rest) { return TakeDecimal(rest); });
}

std::optional<TrajectoryPeak> TakePeak(std::string_view& text, std::string_view end) {
    return TakeField(text, end, [](std::string_view& rest) { return TakeDecimalPeak(rest); });
}

constexpr WideValue kMostSteps = ~std::uint64_t{0};

// The kind a line begins with, taken off its front, when it is one searched.
std::optional<std::string_view> TakeKind(std::string_view& line, const RecordKinds& kinds) {
    const std::pair<std::string_view, bool> searched[] = {
        {"steps", kinds.steps}, {"peak", kinds.peak}, {"glide", kinds.glide}};
    for (const auto& [kind, isSearched] : searched) {
        if (isSearched && line.starts_with(kind) && line.substr(kind.size()).starts_with('\t')) {
            line.remove_prefix(kind.size() + 1);
            return kind;
        }
    }
    return std::nullopt;
}

// Takes the rest of a line of `kind` after its kind into `record`; false
// when it is not such a line.
bool TakeFigures(std::string_view& lines, std::string_view kind, RecordCandidate& record) {
    const auto n = TakeNumber(lines, "\t");
    auto peak = n ? TakePeak(lines, "\t") : std::nullopt;
    const bool glide = kind == "glide";
    const auto steps = peak ? TakeNumber(lines, glide ? "\t" : "\r\n") : std::nullopt;
    const auto glideSteps = steps && glide ? TakeNumber(lines, "\r\n") : steps;
    if (!glideSteps || *steps > kMostSteps || *glideSteps > kMostSteps || *peak < *n) return false;
    record = {*n, std::move(*peak), static_cast<std::uint64_t>(*steps),
              glide ? static_cast<std::uint64_t>(*glideSteps) : 0};
    return true;
}

// Whether a record of `kind` beats `records`, which it then becomes part of.
bool SetsRecord(std::string_view kind, const RecordCandidate& record, RunningRecords& records) {
    if (kind == "steps") {
        if (!records.BeatenOnSteps(record.n, record.steps)) return false;
        records.steps = record.steps;
    } else if (kind == "peak") {
        if (!records.BeatenOnPeak(record.peak)) return false;
        records.peak = record.peak;
    } else {
        if (!records.BeatenOnGlide(record.glide)) return false;
        records.glide = record.glide;
    }
    return true;
}

// A search from 1 that covered n sets the records n does at the least: 1
// the peak record, 2 the glide record.
bool FirstNumbersSet(const RunningRecords& records, WideValue searchedUpTo, const RecordKinds& kinds) {
    if (kinds.peak && searchedUpTo >= 1 && records.peak == TrajectoryPeak{}) return false;
    return !(kinds.glide && searchedUpTo >= 2 && records.glide == 0);
}

}  // namespace

std::optional<ResumePoint> ResumePointOfLines(std::string_view lines, const ResumePoint& start,
                                              WideValue searchedUpTo, const RecordKinds& kinds) {
    ResumePoint point{searchedUpTo, start.records, {}, start.checked};
    for (const RecordCandidate& known : start.recentStepsRecords) {
        if (known.n > searchedUpTo / 2) point.recentStepsRecords.push_back(known);
    }
    RunningRecords& records = point.records;
    WideValue lastN = 0;
    while (!lines.empty()) {
        const std::optional<std::string_view> kind = TakeKind(lines, kinds);
        RecordCandidate record{};
        if (!kind || !TakeFigures(lines, *kind, record) || record.n < lastN ||
            record.n <= start.searchedUpTo || record.n > searchedUpTo ||
            !SetsRecord(*kind, record, records)) {
            return std::nullopt;
        }
        lastN = record.n;
        if (*kind == "steps" && record.n > searchedUpTo / 2) {
            point.recentStepsRecords.push_back({record.n, record.peak, record.steps});
        }
    }
    if (start.searchedUpTo == 0 && !FirstNumbersSet(records, searchedUpTo, kinds)) return std::nullopt;
    return point;
}
