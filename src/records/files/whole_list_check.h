#pragma once

#include "compute/wide_value.h"
#include "records/values/record_candidate.h"
#include "records/values/record_kinds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// A number a known list names as a record holder of `kind`, on `line`, with
// its figures followed anew (the glide only for a glide holder, or when
// glides are searched; 0 otherwise).
struct ListedHolder {
    RecordKind kind;
    std::size_t line;
    RecordCandidate record;
};

// What the tool can see, without searching, of whether a list holds every
// record of each kind below `from`: a slice's bar is the records below its
// first number, and a list that lacks one sets it too low, so that the slice
// would report numbers no record. Each kind's holders must begin with its
// first record (1; 2 for the glide), each pass the one before it in its
// figure, and follow it no later than a record must follow; and each kind
// searched must be listed up to where the next record may lie at `from` or
// past it. ERecordsFileRefused, naming the file, the line and what is
// missing, for a list that breaks one.
class WholeListCheck {
public:
    WholeListCheck(const std::string& path, WideValue from) : path_(path), from_(from) {}

    // The holders below `from`, in order of n.
    void Take(const ListedHolder& holder);

    // After the last holder: every kind of `searched` listed far enough.
    void Finish(const RecordKinds& searched) const;

private:
    const std::string& path_;
    WideValue from_;
    std::array<std::optional<ListedHolder>, 3> last_;
};

// The latest number at which the next record of `kind` after `holder` can
// lie, or nothing where no bound below 2^128 is known.
std::optional<WideValue> NextRecordBound(const ListedHolder& holder);
