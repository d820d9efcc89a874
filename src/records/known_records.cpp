#include "records/known_records.h"

#include "platform/files/durable_file.h"
#include "records/glide_walk.h"
#include "records/plain_trajectory.h"
#include "records/records_file_refused.h"
#include "records/records_lines.h"

#include <algorithm>
#include <vector>

namespace {

// Far more than every published list and every records file below 2^63
// (which takes at most 2^20 bytes), and little to read into memory.
constexpr std::size_t kLongestKnownFile = std::size_t{4} << 20;
constexpr char kPublishedHeading[] = "kind\tn\tpeak\tsteps";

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

bool IsRecordLine(std::string_view line) {
    return line.starts_with("steps\t") || line.starts_with("peak\t") || line.starts_with("glide\t");
}

// n of "steps|peak TAB n TAB peak TAB steps" or "glide TAB n TAB peak TAB
// steps TAB glide".
std::optional<WideValue> RecordLineNumber(std::string_view line) {
    const bool glide = line.starts_with("glide\t");
    line.remove_prefix(line.find('\t') + 1);
    const std::optional<WideValue> n = TakeDecimal(line);
    for (int field = 0; field < (glide ? 3 : 2); ++field) {
        if (!line.starts_with('\t')) return std::nullopt;
        line.remove_prefix(1);
        if (!TakeDecimal(line)) return std::nullopt;
    }
    return line.empty() ? n : std::nullopt;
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

// Reads the listed numbers one line at a time, keeping those below `from`.
class KnownListReader {
public:
    KnownListReader(const std::string& path, WideValue from) : path_(path), from_(from) {}

    void Read(std::string_view line) {
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) return;
        if (line == kPublishedHeading && form_ == ListForm::kNotYetSeen && !headingSeen_) {
            headingSeen_ = true;
            return;
        }
        const bool recordLine = IsRecordLine(line);
        const ListForm form = recordLine ? ListForm::kRecordLines : ListForm::kBFile;
        if (form_ != ListForm::kNotYetSeen && form != form_)
            Refuse("a line of another form than those above it");
        if (headingSeen_ && !recordLine) Refuse("not a line of the published list");
        form_ = form;
        Take(recordLine ? ReadRecordLine(line) : ReadBFile(line));
    }

    const std::vector<WideValue>& Below() const noexcept { return below_; }

private:
    [[noreturn]] void Refuse(const std::string& why) const { ::Refuse(path_, lineNumber_, why); }

    WideValue ReadRecordLine(std::string_view line) const {
        const std::optional<WideValue> n = RecordLineNumber(line);
        if (!n)
            Refuse("not 'steps|peak|glide TAB n TAB peak TAB steps' (and TAB glide) with decimal "
                   "numbers below 2^128");
        if (*n < last_) Refuse("its number is smaller than the one above it");
        return *n;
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

    void Take(WideValue n) {
        if (n == 0) Refuse("0 is not a number of the 3x+1 trajectories");
        if (n < from_ && n != last_) below_.push_back(n);
        last_ = n;
    }

    const std::string& path_;
    WideValue from_;
    std::size_t lineNumber_ = 0;
    ListForm form_ = ListForm::kNotYetSeen;
    bool headingSeen_ = false;
    WideValue last_ = 0;
    WideValue lastIndex_ = 0;
    std::vector<WideValue> below_;
};

std::vector<WideValue> ListedBelow(const std::string& path, WideValue from) {
    const std::optional<std::string> text = durable::ReadStart(path, kLongestKnownFile + 1);
    if (!text) throw ERecordsFileRefused(path + ": no such file of known records");
    if (text->size() > kLongestKnownFile)
        Refuse(path, 1, "far longer than any list of record holders");
    KnownListReader reader(path, from);
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        reader.Read(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    if (from > 1 && reader.Below().empty()) {
        throw ERecordsFileRefused(path + ": lists no number below " + DecimalText(from) +
                                  ", so it cannot set the bar of a slice from there");
    }
    return reader.Below();
}

}  // namespace

ResumePoint SliceStart(const std::string& knownPath, WideValue from, const RecordKinds& kinds) {
    ResumePoint start{from - 1, {}, {}, {}};
    for (const WideValue n : ListedBelow(knownPath, from)) {
        const TrajectoryFigures figures = PlainTrajectory(n);
        if (kinds.glide && n >= 2)
            start.records.glide = std::max(start.records.glide, FollowGlideExactly(n).glide);
        if (start.records.BeatenOnSteps(n, figures.steps)) {
            start.records.steps = figures.steps;
            if (n > start.searchedUpTo / 2)
                start.recentStepsRecords.push_back({n, figures.peak, figures.steps});
        }
        if (start.records.BeatenOnPeak(figures.peak)) start.records.peak = figures.peak;
    }
    return start;
}

std::optional<ResumePoint> AskedStart(std::optional<WideValue> from,
                                      const std::optional<std::string>& knownPath,
                                      const RecordKinds& kinds) {
    if (!from) return std::nullopt;
    if (!knownPath) return ResumePoint{};
    return SliceStart(*knownPath, *from, kinds);
}
