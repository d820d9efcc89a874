#pragma once

#include "platform/files/file_services.h"
#include "records/files/records_output.h"

#include <string_view>

// A search's record lines on the standard output: handed over as they come,
// with no checkpoint, as a pipe takes them.
class StandardOutputLines final : public RecordsOutput {
public:
    // EInOutError when there is no standard output to write to.
    StandardOutputLines(ResumePoint start, const RecordKinds& kinds);
    ~StandardOutputLines() override;
    StandardOutputLines(const StandardOutputLines&) = delete;
    StandardOutputLines& operator=(const StandardOutputLines&) = delete;

    const ResumePoint& Start() const noexcept override { return start_; }
    const RecordKinds& Kinds() const noexcept override { return kinds_; }
    WideValue First() const noexcept override { return first_; }
    void Append(std::string_view lines) override;
    void Checkpoint(WideValue, const WorkChecksum&) override {}
    void Close() override;

private:
    files::Handle handle_;
    ResumePoint start_;
    RecordKinds kinds_;
    WideValue first_;
};
