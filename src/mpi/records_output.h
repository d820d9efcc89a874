#pragma once

#include "records/records_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where the coordinator puts the merged record lines: a records file with its
// checkpoints, which a later --resume continues, or the standard output,
// where a search cannot be resumed and nothing is checkpointed.
class RecordsOutput {
public:
    // "-" is the standard output; any other path a records file, begun
    // afresh or, with `resume`, continued (ERecordsFileRefused when refused).
    static RecordsOutput Open(const std::string& path, bool resume);

    // Where the search goes on: after 1 .. searchedUpTo with those records.
    const ResumePoint& Start() const noexcept { return start_; }
    bool Resumable() const noexcept { return file_.has_value(); }

    void Append(std::string_view lines);
    void Checkpoint(std::uint64_t searchedUpTo);
    void Close();

private:
    RecordsOutput(std::optional<RecordsFile> file, ResumePoint start);

    std::optional<RecordsFile> file_;
    ResumePoint start_;
};
