#include "records/records_file.h"

#include "platform/files/durable_file.h"
#include "records/records_file_refused.h"
#include "records/records_lines.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

constexpr char kCheckpointHeading[] = "collatz records search 1";
// Far more than the lines of every record below 2^63.
constexpr std::size_t kLongestRecordsFile = std::size_t{1} << 20;
constexpr std::size_t kLongestCheckpoint = 4096;

struct SavedPoint {
    std::uint64_t searchedUpTo = 0;
    std::uint64_t length = 0;
    std::uint64_t fileCheck = 0;
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The checkpoint's text, its last line a check of the lines above it.
std::string CheckpointText(const SavedPoint& point) {
    std::string text = std::string(kCheckpointHeading) + "\r\n";
    text += "searched " + std::to_string(point.searchedUpTo) + "\r\n";
    text += "bytes " + std::to_string(point.length) + "\r\n";
    text += "check " + Hex(point.fileCheck) + "\r\n";
    return text + "end " + Hex(TextCheck(text)) + "\r\n";
}

std::optional<std::uint64_t> ParseField(std::string_view& text, std::string_view name, int base) {
    if (text.substr(0, name.size()) != name || text.size() <= name.size() ||
        text[name.size()] != ' ') {
        return std::nullopt;
    }
    text.remove_prefix(name.size() + 1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    const std::size_t used = static_cast<std::size_t>(end - text.data());
    if (error != std::errc() || text.substr(used, 2) != "\r\n") return std::nullopt;
    text.remove_prefix(used + 2);
    return value;
}

std::optional<SavedPoint> ParseCheckpoint(std::string_view text) {
    const std::string_view whole = text;
    const std::string heading = std::string(kCheckpointHeading) + "\r\n";
    if (text.substr(0, heading.size()) != heading) return std::nullopt;
    text.remove_prefix(heading.size());
    const auto searched = ParseField(text, "searched", 10);
    const auto length = searched ? ParseField(text, "bytes", 10) : std::nullopt;
    const auto check = length ? ParseField(text, "check", 16) : std::nullopt;
    if (!check) return std::nullopt;
    const std::string_view checked = whole.substr(0, whole.size() - text.size());
    const auto end = ParseField(text, "end", 16);
    if (!end || !text.empty() || *end != TextCheck(checked)) return std::nullopt;
    return SavedPoint{*searched, *length, *check};
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw ERecordsFileRefused(path + ": " + why + "; it is left as it is");
}

}  // namespace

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

RecordsFile::RecordsFile(std::unique_ptr<State> state) : state_(std::move(state)) {}
RecordsFile::RecordsFile(RecordsFile&&) noexcept = default;
RecordsFile& RecordsFile::operator=(RecordsFile&&) noexcept = default;
RecordsFile::~RecordsFile() = default;

RecordsFile RecordsFile::Create(const std::string& path) {
    const SavedPoint empty{0, 0, TextCheck("")};
    auto state = std::make_unique<State>(path, ResumePoint{}, empty);
    // The empty checkpoint goes first: a stop before the file is emptied then
    // resumes by emptying it, never by trusting its old lines.
    durable::ReplaceAtomically(CheckpointPath(path), CheckpointText(empty));
    state->file.CutTo(0);
    return RecordsFile(std::move(state));
}

RecordsFile RecordsFile::Resume(const std::string& path) {
    const std::optional<std::string> checkpointText =
        durable::ReadStart(CheckpointPath(path), kLongestCheckpoint);
    const std::optional<std::string> start = durable::ReadStart(path, kLongestRecordsFile + 1);
    if (!checkpointText) {
        if (!start || start->empty()) return Create(path);
        Refuse(path, "no records search to resume (" + CheckpointPath(path) + " is missing)");
    }
    const std::optional<SavedPoint> point = ParseCheckpoint(*checkpointText);
    if (!point) Refuse(path, CheckpointPath(path) + " is not a records search's checkpoint or is damaged");
    // A stop between writing the first checkpoint and creating the file
    // leaves no file: nothing was lost.
    if (!start && point->length == 0) return Create(path);
    if (!start) Refuse(path, "the file of the search is missing");
    if (point->length > start->size() || point->length > kLongestRecordsFile) {
        Refuse(path, "shorter than its checkpoint says: damaged");
    }
    const std::string_view lines = std::string_view(*start).substr(0, point->length);
    if (TextCheck(lines) != point->fileCheck) Refuse(path, "its records differ from those its checkpoint names: damaged");
    const std::optional<ResumePoint> resumePoint = ResumePointOfLines(lines, point->searchedUpTo);
    if (!resumePoint) Refuse(path, "not the records of a search up to " + std::to_string(point->searchedUpTo));
    auto state = std::make_unique<State>(path, *resumePoint, *point);
    state->file.CutTo(point->length);
    return RecordsFile(std::move(state));
}

const ResumePoint& RecordsFile::Start() const noexcept {
    return state_->start;
}

void RecordsFile::Append(std::string_view lines) {
    state_->file.Append(lines);
    state_->point.length += lines.size();
    state_->point.fileCheck = TextCheck(lines, state_->point.fileCheck);
}

void RecordsFile::Checkpoint(std::uint64_t searchedUpTo) {
    state_->file.Sync();
    state_->point.searchedUpTo = searchedUpTo;
    durable::ReplaceAtomically(CheckpointPath(state_->path), CheckpointText(state_->point));
}

void RecordsFile::Close() {
    state_->file.Close();
}
