#pragma once

#include "platform/files/file_services.h"
#include "records/records_file.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How often a search into a file checkpoints it: the most work a hard stop or
// a power cut may lose, and seldom enough that a checkpoint, which makes the
// file's bytes durable first, never sets the search's pace.
inline constexpr auto kCheckpointInterval = std::chrono::seconds(2);

// Where a search puts its merged record lines: a records file with its
// checkpoints, which a later --resume continues, or the standard output,
// where a search cannot be resumed and nothing is checkpointed.
class RecordsOutput {
public:
    // "-" is the standard output; any other path a records file, begun
    // afresh or, with `resume`, continued (ERecordsFileRefused when refused).
    // A failure of the file services is EInOutError.
    static RecordsOutput Open(const std::string& path, bool resume);

    RecordsOutput(RecordsOutput&& other) noexcept;
    RecordsOutput& operator=(RecordsOutput&&) = delete;
    ~RecordsOutput();

    // Where the search goes on: after 1 .. searchedUpTo with those records.
    const ResumePoint& Start() const noexcept { return start_; }

    // Handed to the system at once, so that a reader sees each record as it is settled.
    void Append(std::string_view lines);
    void Checkpoint(std::uint64_t searchedUpTo);
    void Close();

private:
    RecordsOutput(std::optional<RecordsFile> file, files::Handle standardOutput, ResumePoint start);

    std::optional<RecordsFile> file_;
    files::Handle standardOutput_;
    ResumePoint start_;
};

// What a stopped search tells its user: "stopped after searching 1 .. B of LIMIT".
std::string SearchStoppedText(std::uint64_t searchedUpTo, std::uint64_t limit);
