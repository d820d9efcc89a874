#pragma once

#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a records file's checkpoint (FILE.resume) holds: the kinds of records
// searched, where the search started, how far it has got with what checksum,
// the length of FILE that holds its records up to there and a check of those
// bytes.
struct SavedPoint {
    RecordKinds kinds;
    // ResumePoint{} for a search from 1; a slice's start (known_records.h).
    ResumePoint start;
    WideValue searchedUpTo = 0;
    WorkChecksum checked;
    std::uint64_t length = 0;
    std::uint64_t fileCheck = 0;
};

// The checkpoint's text, its last line a check of the lines above it. The
// kinds are named only when they are not the steps and the peak, the
// default; a checkpoint read may lack the checksum (the tool's first files
// had none), and its sum then begins after it; a slice names its
// first number, its bar (with the glide only when that is searched) and the
// steps records below it whose doubles fall in it, between the heading and
// "searched".
std::string CheckpointText(const SavedPoint& point);

// The point that text names, or nothing when it is not a checkpoint or is damaged.
std::optional<SavedPoint> ParseCheckpoint(std::string_view text);

// How a message names where a search started: "1", or "A with the bar of
// S steps and peak P".
std::string StartText(const ResumePoint& start);
