#include "records/files/standard_output_lines.h"

#include "compute/in_out_result.h"

#include <utility>

namespace {

[[noreturn]] void RaiseLastFileError() {
    RaiseInOutError(CodeOfFailedWrite(files::LastError()));
}

}  // namespace

StandardOutputLines::StandardOutputLines(ResumePoint start, const RecordKinds& kinds)
    : handle_(files::OpenStandardOutput()),
      start_(std::move(start)),
      kinds_(kinds),
      first_(start_.searchedUpTo + 1) {
    if (handle_ == files::kInvalidHandleValue) RaiseLastFileError();
}

StandardOutputLines::~StandardOutputLines() {
    if (handle_ != files::kInvalidHandleValue) files::Close(handle_);
}

void StandardOutputLines::Append(std::string_view lines) {
    // A write the output takes only part of fails, so one call hands over all or fails.
    std::uint32_t written = 0;
    if (!files::Write(handle_, lines.data(), static_cast<std::uint32_t>(lines.size()), written)) {
        RaiseLastFileError();
    }
}

void StandardOutputLines::Close() {
    const files::Handle handle = std::exchange(handle_, files::kInvalidHandleValue);
    if (handle != files::kInvalidHandleValue && !files::Close(handle)) RaiseLastFileError();
}
