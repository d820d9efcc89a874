#pragma once

#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"

#include <string_view>

// Where a search puts its merged record lines and says how far it has got.
class SearchOutput {
public:
    virtual ~SearchOutput() = default;

    // Where the search goes on: after 1 .. searchedUpTo with those records.
    virtual const ResumePoint& Start() const noexcept = 0;
    // The kinds of records searched.
    virtual const RecordKinds& Kinds() const noexcept = 0;
    // Handed to the system at once, so that a reader sees each record as it is settled.
    virtual void Append(std::string_view lines) = 0;
    // The lines appended so far are those of 1 .. searchedUpTo, whose work
    // came to that checksum.
    virtual void Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) = 0;
    virtual void Close() = 0;
};
