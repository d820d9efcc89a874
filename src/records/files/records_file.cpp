#include "records/files/records_file.h"

#include "platform/files/durable_file.h"
#include "platform/rtl/exceptions.h"
#include "records/files/records_checkpoint.h"
#include "records/files/records_file_refused.h"
#include "records/files/resume_from_lines.h"
#include "records/lines/text_fields.h"

#include <optional>

namespace {

// Far more than the lines of every record below 2^63.
constexpr std::size_t kLongestRecordsFile = std::size_t{1} << 20;
// A slice's start takes a few lines more than a search from 1.
constexpr std::size_t kLongestCheckpoint = 4096;

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw ERecordsFileRefused(path + ": " + why + "; it is left as it is");
}

// Before anything is written: a device (/dev/null), a pipe or a folder takes
// no checkpoint beside it and cannot be cut back to one.
void RefuseOtherThanAFile(const std::string& path) {
    if (durable::NamesOtherThanAFile(path)) {
        Refuse(path, "not a file on a disk, where a records search keeps its lines and its "
                     "checkpoint (-o - writes the lines to the standard output)");
    }
}

// FILE's checkpoint, or nothing when there is none beside it or FILE names
// other than a file.
std::optional<std::string> CheckpointTextOf(const std::string& path) {
    if (durable::NamesOtherThanAFile(path)) return std::nullopt;
    return durable::ReadStart(CheckpointPath(path), kLongestCheckpoint);
}

std::optional<SavedPoint> PointIn(const std::optional<std::string>& checkpointText) {
    return checkpointText ? ParseCheckpoint(*checkpointText) : std::nullopt;
}

void RefuseOtherSearch(const std::string& path, const SavedPoint& point,
                       const std::optional<ResumePoint>& asked,
                       const std::optional<RecordKinds>& askedKinds) {
    if (askedKinds && *askedKinds != point.kinds) {
        Refuse(path, "its search is of the records of " + KindsText(point.kinds) + ", not of " +
                         KindsText(*askedKinds));
    }
    if (asked && *asked != point.start) {
        Refuse(path, "its search started at " + StartText(point.start) + ", not at " +
                         StartText(*asked));
    }
}

// Where the search goes on after the lines of FILE (whose start is `start`)
// that its checkpoint names, refused unless they are those lines.
ResumePoint ResumePointOfFile(const std::string& path, const SavedPoint& point,
                              std::string_view start) {
    if (point.length > start.size() || point.length > kLongestRecordsFile) {
        Refuse(path, "shorter than its checkpoint says: damaged");
    }
    const std::string_view lines = start.substr(0, point.length);
    if (TextCheck(lines) != point.fileCheck) {
        Refuse(path, "its records differ from those its checkpoint names: damaged");
    }
    std::optional<ResumePoint> resumePoint =
        ResumePointOfLines(lines, point.start, point.searchedUpTo, point.kinds);
    if (!resumePoint) {
        Refuse(path, "not the records of a search up to " + DecimalText(point.searchedUpTo));
    }
    resumePoint->checked = point.checked;
    return *resumePoint;
}

}  // namespace

// FILE's checkpoint as read: whether there is one, and the point it names
// (nothing when it is damaged).
struct RecordsFile::Found {
    explicit Found(const std::string& path) {
        const std::optional<std::string> text = CheckpointTextOf(path);
        checkpoint = text.has_value();
        point = PointIn(text);
    }
    std::optional<RecordKinds> Kinds() const {
        return point ? std::optional(point->kinds) : std::nullopt;
    }

    bool checkpoint = false;
    std::optional<SavedPoint> point;
};

class RecordsFile::State {
public:
    // Takes FILE for this writer alone; it is cut back by the caller.
    State(const std::string& path, ResumePoint start, SavedPoint point)
        : path(path), start(std::move(start)), point(point), file(path) {}

    std::string path;
    ResumePoint start;
    // What the file holds now; point.searchedUpTo is the last checkpoint's.
    SavedPoint point;
    durable::AppendFile file;
};

std::string CheckpointPath(const std::string& path) {
    return path + ".resume";
}

std::optional<SavedPoint> SavedSearch(const std::string& path) {
    return PointIn(CheckpointTextOf(path));
}

bool HoldsAnything(const std::string& path) {
    if (durable::NamesOtherThanAFile(path)) return false;
    const std::optional<std::string> start = durable::ReadStart(path, 1);
    return start && !start->empty();
}

RecordsFile::RecordsFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
RecordsFile::RecordsFile(RecordsFile&&) noexcept = default;
RecordsFile& RecordsFile::operator=(RecordsFile&&) noexcept = default;
RecordsFile::~RecordsFile() = default;

RecordsFile RecordsFile::Create(const std::string& path, const ResumePoint& start,
                                const RecordKinds& kinds) {
    RefuseOtherThanAFile(path);
    const SavedPoint empty{kinds, start, start.searchedUpTo, start.checked, 0, TextCheck("")};
    auto state = std::make_unique<State>(path, start, empty);
    // The empty checkpoint goes first: a stop before the file is emptied then
    // resumes by emptying it, never by trusting its old lines.
    durable::ReplaceAtomically(CheckpointPath(path), CheckpointText(empty));
    state->file.CutTo(0);
    return RecordsFile(std::move(state));
}

RecordsFile RecordsFile::Resume(const std::string& path, const std::optional<ResumePoint>& asked,
                                const std::optional<RecordKinds>& askedKinds) {
    return Resume(path, [&asked](const RecordKinds&) { return asked; }, askedKinds);
}

RecordsFile RecordsFile::Resume(const std::string& path, const StartForKinds& asked,
                                const std::optional<RecordKinds>& askedKinds) {
    // The checkpoint is read once: before the start asked when the kinds,
    // and so that start (a slice's bar), are its own; else after it, so that
    // a refused list is said before anything of FILE.
    std::optional<Found> found;
    if (!askedKinds) found.emplace(path);
    const RecordKinds kinds = KindsSearched(askedKinds, found ? found->Kinds() : std::nullopt);
    const std::optional<ResumePoint> start = StartAsked(asked, kinds);
    RefuseOtherThanAFile(path);
    if (!found) found.emplace(path);
    return ResumeFound(path, *found, start, askedKinds);
}

RecordsFile RecordsFile::ResumeFound(const std::string& path, const Found& found,
                                     const std::optional<ResumePoint>& asked,
                                     const std::optional<RecordKinds>& askedKinds) {
    const std::optional<std::string> start = durable::ReadStart(path, kLongestRecordsFile + 1);
    if (!found.checkpoint) {
        if (!start || start->empty()) {
            return Create(path, asked.value_or(ResumePoint{}), KindsSearched(askedKinds));
        }
        Refuse(path, "no records search to resume (" + CheckpointPath(path) + " is missing)");
    }
    if (!found.point) {
        Refuse(path, CheckpointPath(path) + " is not a records search's checkpoint or is damaged");
    }
    const SavedPoint& point = *found.point;
    RefuseOtherSearch(path, point, asked, askedKinds);
    // A stop between writing the first checkpoint and creating the file
    // leaves no file: nothing was lost.
    if (!start && point.length == 0) return Create(path, point.start, point.kinds);
    if (!start) Refuse(path, "the file of the search is missing");
    auto state = std::make_unique<State>(path, ResumePointOfFile(path, point, *start), point);
    state->file.CutTo(point.length);
    return RecordsFile(std::move(state));
}

const ResumePoint& RecordsFile::Start() const noexcept {
    return state_->start;
}

const RecordKinds& RecordsFile::Kinds() const noexcept {
    return state_->point.kinds;
}

WideValue RecordsFile::First() const noexcept {
    return state_->point.start.searchedUpTo + 1;
}

void RecordsFile::Append(std::string_view lines) {
    try {
        state_->file.Append(lines);
    } catch (const EInOutError&) {
        state_->file.CutTo(state_->point.length);
        throw;
    }
    state_->point.length += lines.size();
    state_->point.fileCheck = TextCheck(lines, state_->point.fileCheck);
}

void RecordsFile::Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) {
    state_->file.Sync();
    state_->point.searchedUpTo = searchedUpTo;
    state_->point.checked = checked;
    durable::ReplaceAtomically(CheckpointPath(state_->path), CheckpointText(state_->point));
}

void RecordsFile::Close() {
    state_->file.Close();
}
