#pragma once

#include "records/engine/search_output.h"

#include <string>
#include <string_view>
#include <utility>

// A search output that keeps the record lines in memory, for a caller that
// wants the lines themselves rather than a file of them.
class CollectedLines final : public SearchOutput {
public:
    explicit CollectedLines(ResumePoint start = {}, const RecordKinds& kinds = {})
        : start_(std::move(start)), kinds_(kinds) {}

    const ResumePoint& Start() const noexcept override { return start_; }
    const RecordKinds& Kinds() const noexcept override { return kinds_; }
    void Append(std::string_view lines) override { lines_ += lines; }
    void Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) override {
        checkpointed_ = searchedUpTo;
        checked_ = checked;
    }
    void Close() override { closed_ = true; }

    const std::string& Lines() const noexcept { return lines_; }
    WideValue Checkpointed() const noexcept { return checkpointed_; }
    const WorkChecksum& Checked() const noexcept { return checked_; }
    bool Closed() const noexcept { return closed_; }

private:
    ResumePoint start_;
    RecordKinds kinds_;
    std::string lines_;
    WideValue checkpointed_ = 0;
    WorkChecksum checked_;
    bool closed_ = false;
};
