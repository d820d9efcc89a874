#include "records/files/known_records.h"

#include "platform/files/durable_file.h"
#include "records/convergence/glide_walk.h"
#include "records/files/records_file.h"
#include "records/files/records_file_refused.h"
#include "records/files/whole_list_check.h"
#include "records/lines/record_line.h"
#include "records/lines/text_fields.h"
#include "records/values/plain_trajectory.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// Far more than every published list and every records file below 2^63
// (which takes at most 2^20 bytes), and little to read into memory.
constexpr std::size_t kLongestKnownFile = std::size_t{4} << 20;
constexpr char kPublishedHeading[] = "kind\tn\tpeak\tsteps";

// The OEIS sequences of record holders a b-file may be, by the A-number its
// comments or its name (b006877.txt) give.
constexpr std::array<std::pair<std::string_view, RecordKind>, 2> kSequences{{
    {"006877", RecordKind::kSteps},
    {"006884", RecordKind::kPeak},
}};

enum class ListForm { kNotYetSeen, kRecordLines, kBFile };

[[noreturn]] void Refuse(const std::string& path, std::size_t line, const std::string& why) {
    throw ERecordsFileRefused(path + ", line " + std::to_string(line) + ": " + why +
                              "; a known file lists record holders as a records file, the "
                              "published list or an OEIS b-file does");
}

bool TakeSeparator(std::string_view& text, char separator) {
    const std::size_t used = text.find_first_not_of(separator);
    if (used == 0 || used == std::string_view::npos) return false;
    text.remove_prefix(used);
    return true;
}

// The sequence an OEIS A-number or b-file name in `text` names.
std::optional<RecordKind> SequenceNamedIn(std::string_view text) {
    for (const auto& [number, kind] : kSequences) {
        for (const char letter : {'A', 'b'}) {
            if (text.find(letter + std::string(number)) != std::string_view::npos) return kind;
        }
    }
    return std::nullopt;
}

struct BFileLine {
    WideValue index;
    WideValue n;
};

// "index n", separated by blanks.
std::optional<BFileLine> ReadBFileLine(std::string_view line) {
    const std::optional<WideValue> index = TakeDecimal(line);
    if (!index || !TakeSeparator(line, ' ')) return std::nullopt;
    const std::optional<WideValue> n = TakeDecimal(line);
    if (!n || !line.empty()) return std::nullopt;
    return BFileLine{*index, *n};
}

struct ListedNumber {
    RecordKind kind;
    WideValue n;
    std::size_t line;
};

// The file's name without its folders.
std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads the listed numbers one line at a time, keeping those below `from`.
class KnownListReader {
public:
    KnownListReader(const std::string& path, WideValue from)
        : path_(path), from_(from), bFileKind_(SequenceNamedIn(FileName(path))) {}

    void Read(std::string_view line) {
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('#') && !bFileKind_) bFileKind_ = SequenceNamedIn(line);
        if (line.empty() || line.starts_with('#')) return;
        if (line == kPublishedHeading && form_ == ListForm::kNotYetSeen && !headingSeen_) {
            headingSeen_ = true;
            return;
        }
        const std::optional<RecordKind> lineKind = RecordLineKind(line);
        const ListForm form = lineKind ? ListForm::kRecordLines : ListForm::kBFile;
        if (form_ != ListForm::kNotYetSeen && form != form_)
            Refuse("a line of another form than those above it");
        if (headingSeen_ && !lineKind) Refuse("not a line of the published list");
        form_ = form;
        if (lineKind) {
            Take(*lineKind, ListedNumberOf(line));
            return;
        }
        const WideValue n = ReadBFile(line);
        Take(BFileKind(), n);
    }

    const std::vector<ListedNumber>& Below() const noexcept { return below_; }

private:
    [[noreturn]] void Refuse(const std::string& why) const { ::Refuse(path_, lineNumber_, why); }

    // The figures a list gives are never trusted: only n is read.
    WideValue ListedNumberOf(std::string_view line) const {
        const std::optional<RecordLineFields> fields = ReadRecordLine(line);
        if (!fields)
            Refuse("not 'steps|peak|glide TAB n TAB peak TAB steps' (and TAB glide) with decimal "
                   "numbers below 2^128");
        if (fields->record.n < last_) Refuse("its number is smaller than the one above it");
        return fields->record.n;
    }

    // An OEIS b-file lists the terms of one sequence and names it only by its
    // A-number, in a comment or in the file's name as the OEIS gives it.
    RecordKind BFileKind() const {
        if (!bFileKind_) {
            Refuse("an OEIS b-file names no kind of records, and neither its comments nor its "
                   "name give its sequence: A006877 (the steps records, b006877.txt) or A006884 "
                   "(the peak records, b006884.txt)");
        }
        return *bFileKind_;
    }

    WideValue ReadBFile(std::string_view line) {
        const std::optional<BFileLine> read = ReadBFileLine(line);
        if (!read) Refuse("not 'index n' with decimal numbers below 2^128, nor a record line");
        if (last_ != 0 && (read->index != lastIndex_ + 1 || read->n <= last_)) {
            Refuse("its index or number does not follow the line above it");
        }
        lastIndex_ = read->index;
        return read->n;
    }

    void Take(RecordKind kind, WideValue n) {
        if (n == 0) Refuse("0 is not a number of the 3x+1 trajectories");
        if (kind == RecordKind::kGlide && n == 1) Refuse("1 has no glide, so it holds no glide record");
        if (n < from_) below_.push_back({kind, n, lineNumber_});
        last_ = n;
    }

    const std::string& path_;
    WideValue from_;
    std::optional<RecordKind> bFileKind_;
    std::size_t lineNumber_ = 0;
    ListForm form_ = ListForm::kNotYetSeen;
    bool headingSeen_ = false;
    WideValue last_ = 0;
    WideValue lastIndex_ = 0;
    std::vector<ListedNumber> below_;
};

// A records file of this tool's own names in its checkpoint what it covered:
// a search from 1 short of from - 1, or a slice (whose records begin at its
// own first number), lacks records below `from` whatever its lines say.
void RefuseSearchShortOf(const std::string& path, WideValue from) {
    const std::optional<SavedPoint> point = SavedSearch(path);
    if (!point) return;
    if (point->start != ResumePoint{}) {
        throw ERecordsFileRefused(
            path + ": the records of a slice from " + DecimalText(point->start.searchedUpTo + 1) +
            " on, not every record below " + DecimalText(from) + " (" + CheckpointPath(path) +
            " says so); give the records file of a search from 1");
    }
    if (point->searchedUpTo < from - 1) {
        throw ERecordsFileRefused(
            path + ": its search covered 1 .. " + DecimalText(point->searchedUpTo) + " only (" +
            CheckpointPath(path) + " says so), not every number below " + DecimalText(from) +
            "; continue it with --resume up to " + DecimalText(from - 1) + " first");
    }
}

std::vector<ListedNumber> ListedBelow(const std::string& name, std::string_view text, WideValue from) {
    KnownListReader reader(name, from);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        reader.Read(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return reader.Below();
}

// The listed number with its figures followed anew.
ListedHolder Followed(const ListedNumber& listed, const RecordKinds& kinds) {
    const TrajectoryFigures figures = PlainTrajectory(listed.n);
    const bool glide = listed.n >= 2 && (kinds.glide || listed.kind == RecordKind::kGlide);
    return {listed.kind, listed.line,
            {listed.n, figures.peak, figures.steps, glide ? FollowGlideExactly(listed.n).glide : 0}};
}

}  // namespace

ResumePoint SliceStart(const std::string& knownPath, WideValue from, const RecordKinds& kinds) {
    const std::optional<std::string> text = durable::ReadStart(knownPath, kLongestKnownFile + 1);
    if (!text) throw ERecordsFileRefused(knownPath + ": no such file of known records");
    if (text->size() > kLongestKnownFile)
        Refuse(knownPath, 1, "far longer than any list of record holders");
    if (from > 1) RefuseSearchShortOf(knownPath, from);
    return SliceStartFromList(knownPath, *text, from, kinds);
}

ResumePoint SliceStartFromList(const std::string& name, std::string_view text, WideValue from,
                               const RecordKinds& kinds) {
    ResumePoint start{from - 1, {}, {}, {}};
    WholeListCheck check(name, from);
    WideValue lastFollowed = 0;
    for (const ListedNumber& listed : ListedBelow(name, text, from)) {
        const ListedHolder holder = Followed(listed, kinds);
        check.Take(holder);
        // A number listed for two kinds weighs once.
        const RecordCandidate& figures = holder.record;
        if (figures.n == lastFollowed) continue;
        lastFollowed = figures.n;
        if (kinds.glide) start.records.Take(RecordKind::kGlide, figures);
        if (start.records.Take(RecordKind::kSteps, figures)) start.NoteStepsRecord(figures);
        start.records.Take(RecordKind::kPeak, figures);
    }
    check.Finish(kinds);
    return start;
}
