#pragma once

#include "compute/wide_value.h"
#include "records/values/record_kinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// What a records search is asked, read the same way by every program that
// runs one: the limit, and the first number when given, from 1 to
// 2^128 - 1 as every command line reads them (number_text.h); a file of the
// records known below a first number past 1; a resume only from a file
// (the standard output, "-", has none to resume from); the kinds of records.
struct SearchRequestText {
    std::string limitText;
    std::string output;
    bool resume = false;
    std::optional<std::string> fromText;
    std::optional<std::string> knownPath;
    std::optional<std::string> kindsText;
};

struct SearchRequest {
    WideValue limit = 0;
    // Given: where the search starts (a slice when past 1). Not given: at 1,
    // or where the file a resume continues started.
    std::optional<WideValue> from;
    std::optional<std::string> knownPath;
    // Given: the kinds searched. Not given: the steps and the peak, or those
    // of the file a resume continues.
    std::optional<RecordKinds> kinds;
};

// What --kinds LIST means, in every program's help.
inline constexpr char kKindsHelp[] =
    "the records to search for, separated by commas: steps (more steps to 1 than every smaller "
    "number), peak (climbs higher), glide (takes more steps to fall below itself; its line is "
    "'glide TAB n TAB peak TAB steps TAB glide'); default steps,peak, or on --resume those of "
    "the file. Every search checks that each number it covers reaches 1 (in a slice from A: if "
    "every number below A does) and ends with that statement and the "
    "checksum of its work on the standard error";

// The request, or the words that refuse it (with kExitUsage).
std::variant<SearchRequest, std::string> ReadSearchRequest(const SearchRequestText& text);
