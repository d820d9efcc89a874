/*
 * Turns kinds into text and back through one table of names and member pointers, so that writing,
 * parsing and lookup share the same spelling and order.
 */
#include "records/values/record_kinds.h"

#include <array>
#include <utility>

namespace {

// Rows stand in RecordKind's order, since the enum's value is the index: kGlide, 2, reads the
// third row.
constexpr std::array<std::pair<std::string_view, bool RecordKinds::*>, 3> kNames{{
    {"steps", &RecordKinds::steps},
    {"peak", &RecordKinds::peak},
    {"glide", &RecordKinds::glide},
}};

}  // namespace

std::string_view KindName(RecordKind kind) noexcept {
    return kNames[static_cast<std::size_t>(kind)].first;
}

bool Holds(const RecordKinds& kinds, RecordKind kind) noexcept {
    return kinds.*(kNames[static_cast<std::size_t>(kind)].second);
}

std::string KindsText(const RecordKinds& kinds) {
    std::string text;
    for (const auto& [name, member] : kNames) {
        if (!(kinds.*member)) continue;
        if (!text.empty()) text += ',';
        text += name;
    }
    return text;
}

std::optional<RecordKinds> ParseKinds(std::string_view text) {
    // Cleared first: a default RecordKinds has steps and peak set, and naming them would then
    // count as a repeat.
    RecordKinds kinds{false, false, false};
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        bool named = false;
        for (const auto& [known, member] : kNames) {
            if (name != known) continue;
            if (kinds.*member) return std::nullopt;
            kinds.*member = true;
            named = true;
        }
        // An empty piece matches no name, so "steps," and ",peak" give nothing.
        if (!named) return std::nullopt;
        if (comma == std::string_view::npos) return kinds;
        text.remove_prefix(comma + 1);
    }
}
