#include "records/lines/record_line.h"

#include "records/lines/text_fields.h"

#include <utility>

namespace {

constexpr RecordKind kKinds[] = {RecordKind::kSteps, RecordKind::kPeak, RecordKind::kGlide};

// The kind a line begins with, taken off its front with its TAB.
std::optional<RecordKind> TakeKind(std::string_view& line) {
    for (const RecordKind kind : kKinds) {
        const std::string_view name = KindName(kind);
        if (line.starts_with(name) && line.substr(name.size()).starts_with('\t')) {
            line.remove_prefix(name.size() + 1);
            return kind;
        }
    }
    return std::nullopt;
}

bool TakeTab(std::string_view& line) {
    if (!line.starts_with('\t')) return false;
    line.remove_prefix(1);
    return true;
}

// A count of steps, within 64 bits.
std::optional<std::uint64_t> TakeCount(std::string_view& line) {
    const std::optional<WideValue> count = TakeDecimal(line);
    if (!count || *count > ~std::uint64_t{0}) return std::nullopt;
    return static_cast<std::uint64_t>(*count);
}

}  // namespace

std::optional<RecordKind> RecordLineKind(std::string_view line) {
    return TakeKind(line);
}

std::string RecordLine(RecordKind kind, const RecordCandidate& record) {
    std::string line = std::string(KindName(kind)) + '\t' + DecimalText(record.n) + '\t' +
                       DecimalText(record.peak) + '\t' + std::to_string(record.steps);
    if (kind == RecordKind::kGlide) line += '\t' + std::to_string(record.glide);
    return line + "\r\n";
}

std::optional<RecordLineFields> ReadRecordLine(std::string_view line) {
    const std::optional<RecordKind> kind = TakeKind(line);
    const std::optional<WideValue> n = kind ? TakeDecimal(line) : std::nullopt;
    std::optional<TrajectoryPeak> peak = n && TakeTab(line) ? TakeDecimalPeak(line) : std::nullopt;
    const std::optional<std::uint64_t> steps =
        peak && TakeTab(line) ? TakeCount(line) : std::nullopt;
    if (!steps) return std::nullopt;
    std::uint64_t glide = 0;
    if (*kind == RecordKind::kGlide) {
        const std::optional<std::uint64_t> read = TakeTab(line) ? TakeCount(line) : std::nullopt;
        if (!read) return std::nullopt;
        glide = *read;
    }
    if (!line.empty()) return std::nullopt;
    return RecordLineFields{*kind, {*n, std::move(*peak), *steps, glide}};
}
