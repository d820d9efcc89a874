#pragma once

#include "records/engine/search_output.h"

#include <memory>
#include <optional>
#include <string>

// Where a program's search puts its merged record lines: a records file with
// its checkpoints, which a later --resume continues (RecordsFile), or the
// standard output, where a search cannot be resumed and nothing is
// checkpointed (standard_output_lines.h).
class RecordsOutput : public SearchOutput {
public:
    // "-" is the standard output; any other path a records file, begun
    // afresh or, with `resume`, continued (ERecordsFileRefused when refused).
    // The search starts from `asked` (known_records.h), from 1 when not
    // asked, or a resume from where its file started; it searches the
    // `kinds` asked, the steps and the peak when not asked, or a resume those
    // of its file. A failure of the file services is EInOutError.
    static std::unique_ptr<RecordsOutput> Open(const std::string& path, bool resume,
                                               const std::optional<ResumePoint>& asked = std::nullopt,
                                               const std::optional<RecordKinds>& kinds = std::nullopt);

    // The first number of the whole search: 1, or where its slice started.
    virtual WideValue First() const noexcept = 0;
};
