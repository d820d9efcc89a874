/*
 * Sends record lines to a records file or to the standard output; whether file_ holds a value
 * decides which in Append, Checkpoint and Close. A failed write or flush of the standard output is
 * raised as EInOutError with the system's error code.
 */
#include "mpi/records_output.h"

#include "platform/rtl/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

RecordsOutput::RecordsOutput(std::optional<RecordsFile> file, ResumePoint start)
    : file_(std::move(file)), start_(start) {}

RecordsOutput RecordsOutput::Open(const std::string& path, bool resume) {
    if (path == "-") return RecordsOutput(std::nullopt, ResumePoint{});
    RecordsFile file = resume ? RecordsFile::Resume(path) : RecordsFile::Create(path);
    // Taken before the file is moved into the result, after which `file` should no longer be
    // asked.
    const ResumePoint start = file.Start();
    return RecordsOutput(std::move(file), start);
}

void RecordsOutput::Append(std::string_view lines) {
    if (file_) {
        file_->Append(lines);
        return;
    }
    // Flushed at once, so that a reader of the pipe sees each record as it is settled.
    if (std::fwrite(lines.data(), 1, lines.size(), stdout) != lines.size() ||
        std::fflush(stdout) != 0) {
        // Saved first, since building the message may itself change errno.
        const int error = errno;
        throw EInOutError(error, std::string("cannot write to the standard output: ") +
                                     std::strerror(error));
    }
}

void RecordsOutput::Checkpoint(std::uint64_t searchedUpTo) {
    // Does nothing for the standard output, so callers need not ask Resumable first.
    if (file_) file_->Checkpoint(searchedUpTo);
}

void RecordsOutput::Close() {
    if (file_) {
        file_->Close();
    } else if (std::fflush(stdout) != 0) {
        const int error = errno;
        throw EInOutError(error, std::string("cannot write to the standard output: ") +
                                     std::strerror(error));
    }
}
