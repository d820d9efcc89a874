#include "records/records_output.h"

#include "compute/in_out_result.h"

#include <utility>

namespace {

[[noreturn]] void RaiseLastFileError() {
    RaiseInOutError(CodeOfFailedWrite(files::LastError()));
}

}  // namespace

RecordsOutput::RecordsOutput(std::optional<RecordsFile> file, files::Handle standardOutput,
                             ResumePoint start)
    : file_(std::move(file)), standardOutput_(standardOutput), start_(start) {}

RecordsOutput::RecordsOutput(RecordsOutput&& other) noexcept
    : file_(std::move(other.file_)),
      standardOutput_(std::exchange(other.standardOutput_, files::kInvalidHandleValue)),
      start_(other.start_) {}

RecordsOutput::~RecordsOutput() {
    if (standardOutput_ != files::kInvalidHandleValue) files::Close(standardOutput_);
}

RecordsOutput RecordsOutput::Open(const std::string& path, bool resume) {
    if (path == "-") {
        const files::Handle standardOutput = files::OpenStandardOutput();
        if (standardOutput == files::kInvalidHandleValue) RaiseLastFileError();
        return RecordsOutput(std::nullopt, standardOutput, ResumePoint{});
    }
    RecordsFile file = resume ? RecordsFile::Resume(path) : RecordsFile::Create(path);
    const ResumePoint start = file.Start();
    return RecordsOutput(std::move(file), files::kInvalidHandleValue, start);
}

void RecordsOutput::Append(std::string_view lines) {
    if (file_) {
        file_->Append(lines);
        return;
    }
    // A write the output takes only part of fails, so one call hands over all or fails.
    std::uint32_t written = 0;
    if (!files::Write(standardOutput_, lines.data(), static_cast<std::uint32_t>(lines.size()),
                      written)) {
        RaiseLastFileError();
    }
}

void RecordsOutput::Checkpoint(std::uint64_t searchedUpTo) {
    if (file_) file_->Checkpoint(searchedUpTo);
}

void RecordsOutput::Close() {
    if (file_) {
        file_->Close();
        return;
    }
    const files::Handle standardOutput = std::exchange(standardOutput_, files::kInvalidHandleValue);
    if (standardOutput != files::kInvalidHandleValue && !files::Close(standardOutput)) {
        RaiseLastFileError();
    }
}

std::string SearchStoppedText(std::uint64_t searchedUpTo, std::uint64_t limit) {
    return "stopped after searching 1 .. " + std::to_string(searchedUpTo) + " of " +
           std::to_string(limit);
}
