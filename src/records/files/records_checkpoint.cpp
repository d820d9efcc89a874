/*
 * Writes a SavedPoint as lines of text and reads it back. The lines stand in a fixed order and the
 * parser takes them off the front of one string_view, so writer and parser must change together.
 * Optional lines (kinds, the slice's start, the checksum) give a default when absent and leave the
 * text for the next step, while a malformed line makes the whole checkpoint unreadable. The last
 * line checks the bytes above it.
 */
#include "records/files/records_checkpoint.h"

#include "records/lines/text_fields.h"

#include <array>
#include <charconv>

namespace {

constexpr char kCheckpointHeading[] = "collatz records search 1";

// "from A", "bar S P" and a "known n peak steps" per steps record below A.
std::string StartLines(const ResumePoint& start) {
    if (start == ResumePoint{}) return "";
    // The line names the first number of the slice, one more than the start holds: searchedUpTo
    // 1000 is written as "from 1001", and ParseStart subtracts the 1 again.
    std::string text = "from " + DecimalText(start.searchedUpTo + 1) + "\r\n";
    text += "bar ";
    text += std::to_string(start.records.steps) + ' ' + DecimalText(start.records.peak);
    if (start.records.glide != 0) text += ' ' + std::to_string(start.records.glide);
    text += "\r\n";
    for (const RecordCandidate& known : start.recentStepsRecords) {
        text += "known " + DecimalText(known.n) + " " + DecimalText(known.peak) + " " +
                std::to_string(known.steps) + "\r\n";
    }
    return text;
}

// The decimal numbers of the line "name v1 v2 ...", taken off the front of
// `text`; peaks of any size among them.
template <std::size_t kCount>
std::optional<std::array<TrajectoryPeak, kCount>> ParseNumbers(std::string_view& text,
                                                               std::string_view name) {
    // Works on a copy, so that text stays put unless the whole line matches. ParseStart needs this
    // to try "bar" with three numbers and then with two, and to stop at the first line that is not
    // "known".
    std::string_view rest = text;
    if (!rest.starts_with(name)) return std::nullopt;
    rest.remove_prefix(name.size());
    std::array<TrajectoryPeak, kCount> values{};
    for (TrajectoryPeak& value : values) {
        if (!rest.starts_with(' ')) return std::nullopt;
        rest.remove_prefix(1);
        std::optional<TrajectoryPeak> read = TakeDecimalPeak(rest);
        if (!read) return std::nullopt;
        value = std::move(*read);
    }
    // The line must end right after the last number, so a bar of three numbers is never read as
    // one of two with the rest ignored.
    if (!rest.starts_with("\r\n")) return std::nullopt;
    text = rest.substr(2);
    return values;
}

// A number or a count read as a peak, when it fits its field.
bool FitsNumber(const TrajectoryPeak& value) {
    return !value.big;
}
bool FitsSteps(const TrajectoryPeak& value) {
    // Guards the casts to std::uint64_t in ParseStart, which would otherwise drop the high bits:
    // 2^64 would become 0 steps.
    return !value.big && value.wide <= ~std::uint64_t{0};
}

std::optional<ResumePoint> ParseStart(std::string_view& text) {
    const auto from = ParseNumbers<1>(text, "from");
    // A malformed "from" line also ends up here, but it stays in the text, where ParseCheckpoint
    // then fails to find "searched" and refuses the whole.
    if (!from) return ResumePoint{};
    auto bar = ParseNumbers<3>(text, "bar");
    if (!bar) {
        // StartLines leaves out a glide of 0, so a bar of two numbers is read with an empty third
        // value, which becomes glide 0.
        if (const auto steppedBar = ParseNumbers<2>(text, "bar"))
            bar = {(*steppedBar)[0], (*steppedBar)[1], TrajectoryPeak{}};
    }
    // A start at 1 is written without these lines, so the smallest number here is 2; 0 would wrap
    // when 1 is subtracted below. The test of bar must come before the ones that read its values.
    if (!FitsNumber((*from)[0]) || (*from)[0].wide < 2 || !bar || !FitsSteps((*bar)[0]) ||
        (*bar)[1] == TrajectoryPeak{} || !FitsSteps((*bar)[2])) {
        return std::nullopt;
    }
    ResumePoint start{(*from)[0].wide - 1,
                      {static_cast<std::uint64_t>((*bar)[0].wide), (*bar)[1],
                       static_cast<std::uint64_t>((*bar)[2].wide)},
                      {},
                      {}};
    while (const auto known = ParseNumbers<3>(text, "known")) {
        // A known record lies below the slice: with "from 1001" its number may be 1000 at most.
        if (!FitsNumber((*known)[0]) || (*known)[0].wide > start.searchedUpTo ||
            !FitsSteps((*known)[2])) {
            return std::nullopt;
        }
        start.recentStepsRecords.push_back({(*known)[0].wide, (*known)[1],
                                            static_cast<std::uint64_t>((*known)[2].wide)});
    }
    return start;
}

// "kinds LIST", or the steps and the peak when the line is not there.
std::optional<RecordKinds> ParseKindsLine(std::string_view& text) {
    if (!text.starts_with("kinds ")) return RecordKinds{};
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<RecordKinds> kinds = ParseKinds(text.substr(6, end - 6));
    if (kinds) text.remove_prefix(end + 2);
    return kinds;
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
    // No digits or a value above 64 bits is an error. For "bytes 120" used is 3, the line end must
    // follow at once, and 5 characters are then removed. On a failure here the name is already
    // gone from text, so the caller must give up the parse.
    if (error != std::errc() || text.substr(used, 2) != "\r\n") return std::nullopt;
    text.remove_prefix(used + 2);
    return value;
}

// "checksum HEX" or "checksum HEX from F"; a checkpoint written before
// checksums were kept has none, and the sum then begins after searchedUpTo.
std::optional<WorkChecksum> ParseChecksum(std::string_view& text, WideValue searchedUpTo) {
    if (!text.starts_with("checksum ")) return WorkChecksum{0, searchedUpTo + 1};
    std::string_view rest = text.substr(9);
    std::uint64_t sum = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), sum, 16);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    WorkChecksum checked{sum, std::nullopt};
    if (rest.starts_with(" from ")) {
        rest.remove_prefix(6);
        checked.from = TakeDecimal(rest);
        // The sum may begin at searchedUpTo + 1 at the latest, which means that it covers no
        // number yet.
        if (!checked.from || *checked.from == 0 || *checked.from > searchedUpTo + 1) return std::nullopt;
    }
    if (!rest.starts_with("\r\n")) return std::nullopt;
    text = rest.substr(2);
    return checked;
}

}  // namespace

std::string CheckpointText(const SavedPoint& point) {
    std::string text = std::string(kCheckpointHeading) + "\r\n";
    if (point.kinds != RecordKinds{}) text += "kinds " + KindsText(point.kinds) + "\r\n";
    text += StartLines(point.start);
    text += "searched " + DecimalText(point.searchedUpTo) + "\r\n";
    text += "checksum " + HexText(point.checked.sum);
    if (point.checked.from) text += " from " + DecimalText(*point.checked.from);
    text += "\r\n";
    text += "bytes " + std::to_string(point.length) + "\r\n";
    text += "check " + HexText(point.fileCheck) + "\r\n";
    // The check covers every byte so far, including the line end after "check", so a line added to
    // the format belongs above this one.
    return text + "end " + HexText(TextCheck(text)) + "\r\n";
}

std::optional<SavedPoint> ParseCheckpoint(std::string_view text) {
    const std::string_view whole = text;
    const std::string heading = std::string(kCheckpointHeading) + "\r\n";
    if (text.substr(0, heading.size()) != heading) return std::nullopt;
    text.remove_prefix(heading.size());
    const auto kinds = ParseKindsLine(text);
    // Each step runs only if the one before it succeeded, so a failure anywhere leaves check
    // empty, and the single test of it below also vouches for start, searched and the others.
    const auto start = kinds ? ParseStart(text) : std::nullopt;
    const auto searched = start ? ParseNumbers<1>(text, "searched") : std::nullopt;
    if (searched && !FitsNumber((*searched)[0])) return std::nullopt;
    const auto checksum = searched ? ParseChecksum(text, (*searched)[0].wide) : std::nullopt;
    const auto length = checksum ? ParseField(text, "bytes", 10) : std::nullopt;
    const auto check = length ? ParseField(text, "check", 16) : std::nullopt;
    // Equality is allowed: a newly created file's checkpoint has searched nothing beyond its
    // start.
    if (!check || (*searched)[0].wide < start->searchedUpTo) return std::nullopt;
    // What is left in text begins at the "end" line, so this is exactly what CheckpointText
    // computed its check over. It must be taken before that line is parsed away.
    const std::string_view checked = whole.substr(0, whole.size() - text.size());
    const auto end = ParseField(text, "end", 16);
    // Nothing may follow the "end" line, since its check would not cover it.
    if (!end || !text.empty() || *end != TextCheck(checked)) return std::nullopt;
    return SavedPoint{*kinds, *start, (*searched)[0].wide, *checksum, *length, *check};
}

std::string StartText(const ResumePoint& start) {
    if (start == ResumePoint{}) return "1";
    std::string text = DecimalText(start.searchedUpTo + 1) + " with the bar of " +
                       std::to_string(start.records.steps) + " steps and peak " +
                       DecimalText(start.records.peak);
    if (start.records.glide != 0) text += " and glide " + std::to_string(start.records.glide);
    if (!start.recentStepsRecords.empty()) {
        text += " and " + std::to_string(start.recentStepsRecords.size()) + " steps record" +
                (start.recentStepsRecords.size() == 1 ? "" : "s") + " below it that double into it";
    }
    return text;
}
