#include "records/records_output.h"

#include "compute/in_out_result.h"

#include <utility>

namespace {

[[noreturn]] void RaiseLastFileError() {
    RaiseInOutError(CodeOfFailedWrite(files::LastError()));
}

}  // namespace

RecordsOutput::RecordsOutput(std::optional<RecordsFile> file, files::Handle standardOutput,
                             ResumePoint start, RecordKinds kinds, WideValue first)
    : file_(std::move(file)),
      standardOutput_(standardOutput),
      start_(std::move(start)),
      kinds_(kinds),
      first_(first) {}

RecordsOutput::RecordsOutput(RecordsOutput&& other) noexcept
    : file_(std::move(other.file_)),
      standardOutput_(std::exchange(other.standardOutput_, files::kInvalidHandleValue)),
      start_(other.start_),
      kinds_(other.kinds_),
      first_(other.first_) {}

RecordsOutput::~RecordsOutput() {
    if (standardOutput_ != files::kInvalidHandleValue) files::Close(standardOutput_);
}

RecordsOutput RecordsOutput::Open(const std::string& path, bool resume,
                                  const std::optional<ResumePoint>& asked,
                                  const std::optional<RecordKinds>& kinds) {
    if (path == "-") {
        const files::Handle standardOutput = files::OpenStandardOutput();
        if (standardOutput == files::kInvalidHandleValue) RaiseLastFileError();
        const ResumePoint start = asked.value_or(ResumePoint{});
        return RecordsOutput(std::nullopt, standardOutput, start, kinds.value_or(RecordKinds{}),
                             start.searchedUpTo + 1);
    }
    RecordsFile file =
        resume ? RecordsFile::Resume(path, asked, kinds)
               : RecordsFile::Create(path, asked.value_or(ResumePoint{}), kinds.value_or(RecordKinds{}));
    const ResumePoint start = file.Start();
    const RecordKinds searched = file.Kinds();
    const WideValue first = file.First();
    return RecordsOutput(std::move(file), files::kInvalidHandleValue, start, searched, first);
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

void RecordsOutput::Checkpoint(WideValue searchedUpTo, const WorkChecksum& checked) {
    if (file_) file_->Checkpoint(searchedUpTo, checked);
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
