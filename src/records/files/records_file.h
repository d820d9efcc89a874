#pragma once

#include "records/files/records_checkpoint.h"
#include "records/files/records_output.h"
#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A records search's file and what resumes it. FILE holds only the record
// lines; beside it FILE.resume, replaced atomically, names where the search
// started (1, or a slice's start), how far it has got ("searched up to B"), the length of FILE that
// holds the records up to B and a check of those bytes. A checkpoint is written only after the
// bytes it names are on the disk, so that after a hard stop or a power cut
// FILE cut back to that length and the search continued after B lose nothing
// and write nothing twice.
class RecordsFile final : public RecordsOutput {
public:
    // Starts a new search of `kinds` in FILE, created or emptied, from
    // `start` (ResumePoint{} for a search from 1, or a slice's start).
    static RecordsFile Create(const std::string& path, const ResumePoint& start = {},
                              const RecordKinds& kinds = {});
    // Continues the search FILE holds, or starts one from `asked` (1 when
    // not asked) of `askedKinds` (the steps and the peak when not asked) when
    // neither FILE nor its checkpoint exists (or FILE is empty and has none).
    // ERecordsFileRefused when FILE is not such a search, is damaged, started
    // elsewhere than `asked` or searches other kinds than `askedKinds`; FILE
    // is then untouched.
    static RecordsFile Resume(const std::string& path,
                              const std::optional<ResumePoint>& asked = std::nullopt,
                              const std::optional<RecordKinds>& askedKinds = std::nullopt);
    // The same with the start asked for the kinds searched (KindsSearched: a
    // resume that asks none searches those of FILE's checkpoint). That start
    // is weighed before FILE is refused for anything.
    static RecordsFile Resume(const std::string& path, const StartForKinds& asked,
                              const std::optional<RecordKinds>& askedKinds);

    RecordsFile(RecordsFile&&) noexcept;
    RecordsFile& operator=(RecordsFile&&) noexcept;
    ~RecordsFile() override;

    // Where this run goes on.
    const ResumePoint& Start() const noexcept override;
    const RecordKinds& Kinds() const noexcept override;
    WideValue First() const noexcept override;
    // Hands the lines to the system at once, so that a reader of FILE sees
    // them; when the system takes only part of them (a full disk, a file-size
    // limit), FILE is cut back to the lines before and ends on a whole line.
    void Append(std::string_view lines) override;
    // Makes FILE's bytes durable, then records that they cover 1 ..
    // searchedUpTo, whose work came to that checksum.
    void Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) override;
    void Close() override;

    class State;

private:
    struct Found;

    explicit RecordsFile(std::unique_ptr<State> state);
    static RecordsFile ResumeFound(const std::string& path, const Found& found,
                                   const std::optional<ResumePoint>& asked,
                                   const std::optional<RecordKinds>& askedKinds);
    std::unique_ptr<State> state_;
};

// The name of FILE's checkpoint beside it.
std::string CheckpointPath(const std::string& path);

// The checkpoint of the search FILE holds, or nothing when there is no such
// checkpoint beside it (Resume then says why, where it matters).
std::optional<SavedPoint> SavedSearch(const std::string& path);

// Whether FILE is a file on a disk that holds anything.
bool HoldsAnything(const std::string& path);
