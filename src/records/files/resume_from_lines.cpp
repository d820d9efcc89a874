#include "records/files/resume_from_lines.h"

#include "records/lines/record_line.h"

namespace {

// A search from 1 that covered n sets the records n does at the least: 1
// the peak record, 2 the glide record.
bool FirstNumbersSet(const RunningRecords& records, WideValue searchedUpTo, const RecordKinds& kinds) {
    if (kinds.peak && searchedUpTo >= 1 && records.peak == TrajectoryPeak{}) return false;
    return !(kinds.glide && searchedUpTo >= 2 && records.glide == 0);
}

// One line of the file, CR LF ended, taken off the front of `lines` when it
// is a record of a kind searched, with the figures of a number that the
// merger writes exactly so (its bytes those RecordLine gives them).
std::optional<RecordLineFields> TakeLine(std::string_view& lines, const RecordKinds& kinds) {
    const std::size_t end = lines.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = lines.substr(0, end);
    std::optional<RecordLineFields> fields = ReadRecordLine(line);
    if (!fields || !Holds(kinds, fields->kind) || fields->record.peak < fields->record.n ||
        RecordLine(fields->kind, fields->record) != lines.substr(0, end + 2)) {
        return std::nullopt;
    }
    lines.remove_prefix(end + 2);
    return fields;
}

}  // namespace

std::optional<ResumePoint> ResumePointOfLines(std::string_view lines, const ResumePoint& start,
                                              WideValue searchedUpTo, const RecordKinds& kinds) {
    ResumePoint point{searchedUpTo, start.records, {}, start.checked};
    for (const RecordCandidate& known : start.recentStepsRecords) point.NoteStepsRecord(known);
    WideValue lastN = 0;
    while (!lines.empty()) {
        const std::optional<RecordLineFields> fields = TakeLine(lines, kinds);
        if (!fields) return std::nullopt;
        const RecordCandidate& record = fields->record;
        if (record.n < lastN || record.n <= start.searchedUpTo || record.n > searchedUpTo ||
            !point.records.Take(fields->kind, record)) {
            return std::nullopt;
        }
        lastN = record.n;
        if (fields->kind == RecordKind::kSteps) point.NoteStepsRecord(record);
    }
    if (start.searchedUpTo == 0 && !FirstNumbersSet(point.records, searchedUpTo, kinds)) return std::nullopt;
    return point;
}
