#pragma once

#include "records/engine/search_output.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The start a search is asked for, given the kinds it searches (a slice's
// bar holds the glide only when that is searched, known_records.h): nothing
// for a search from 1, or a resume from where its file started.
using StartForKinds = std::function<std::optional<ResumePoint>(const RecordKinds&)>;

// Where a program's search puts its merged record lines: a records file with
// its checkpoints, which a later --resume continues (RecordsFile), or the
// standard output, where a search cannot be resumed and nothing is
// checkpointed (standard_output_lines.h).
class RecordsOutput : public SearchOutput {
public:
    // "-" is the standard output; any other path a records file, begun
    // afresh or, with `resume`, continued (ERecordsFileRefused when refused).
    // It searches the kinds KindsSearched gives, from the start `asked` for
    // them (none asked when empty), which is weighed before the file is
    // refused for anything. A failure of the file services is EInOutError.
    static std::unique_ptr<RecordsOutput> Open(const std::string& path, bool resume,
                                               const StartForKinds& asked = {},
                                               const std::optional<RecordKinds>& kinds = std::nullopt);

    // The first number of the whole search: 1, or where its slice started.
    virtual WideValue First() const noexcept = 0;
};

// The kinds a search searches: those asked; when none are, a resume's are
// those of the search its file holds (`resumed`), a new search's the steps and
// the peak.
RecordKinds KindsSearched(const std::optional<RecordKinds>& asked,
                          const std::optional<RecordKinds>& resumed = std::nullopt);

// The start `asked` gives for the kinds, nothing when it is empty.
std::optional<ResumePoint> StartAsked(const StartForKinds& asked, const RecordKinds& kinds);
