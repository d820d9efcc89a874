#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which records a search looks for: the steps to 1, the peak and the glide
// (the steps until the trajectory first falls below its start). The steps
// and the peak are the default, which files and checkpoints leave unnamed.
struct RecordKinds {
    bool steps = true;
    bool peak = true;
    bool glide = false;

    bool Any() const noexcept { return steps || peak || glide; }
    friend bool operator==(const RecordKinds&, const RecordKinds&) = default;
};

// One kind of record, as a line of a records file or a known list names it.
enum class RecordKind { kSteps, kPeak, kGlide };

// "steps", "peak" or "glide".
std::string_view KindName(RecordKind kind) noexcept;

// True when `kinds` holds `kind`.
bool Holds(const RecordKinds& kinds, RecordKind kind) noexcept;

// "steps,peak,glide" or a part of it, always in that order.
std::string KindsText(const RecordKinds& kinds);

// The kinds a comma-separated list names, in any order; nothing for an
// empty list, an unknown or repeated name.
std::optional<RecordKinds> ParseKinds(std::string_view text);
