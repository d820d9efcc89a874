#pragma once

#include "platform/files/file_services.h"
#include "records/records_file.h"
#include "records/search_output.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a search puts its merged record lines: a records file with its
// checkpoints, which a later --resume continues, or the standard output,
// where a search cannot be resumed and nothing is checkpointed.
class RecordsOutput final : public SearchOutput {
public:
    // "-" is the standard output; any other path a records file, begun
    // afresh or, with `resume`, continued (ERecordsFileRefused when refused).
    // The search starts from `asked` (known_records.h), from 1 when not
    // asked, or a resume from where its file started; it searches the
    // `kinds` asked, the steps and the peak when not asked, or a resume those
    // of its file. A failure of the file services is EInOutError.
    static RecordsOutput Open(const std::string& path, bool resume,
                              const std::optional<ResumePoint>& asked = std::nullopt,
                              const std::optional<RecordKinds>& kinds = std::nullopt);

    RecordsOutput(RecordsOutput&& other) noexcept;
    RecordsOutput& operator=(RecordsOutput&&) = delete;
    ~RecordsOutput() override;

    const ResumePoint& Start() const noexcept override { return start_; }
    const RecordKinds& Kinds() const noexcept override { return kinds_; }
    // The first number of the whole search: 1, or where its slice started.
    WideValue First() const noexcept { return first_; }
    void Append(std::string_view lines) override;
    void Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) override;
    void Close() override;

private:
    RecordsOutput(std::optional<RecordsFile> file, files::Handle standardOutput, ResumePoint start,
                  RecordKinds kinds, WideValue first);

    std::optional<RecordsFile> file_;
    files::Handle standardOutput_;
    ResumePoint start_;
    RecordKinds kinds_;
    WideValue first_;
};
