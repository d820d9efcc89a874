#include "cli/records_run.h"

#include "cli/cli_messages.h"
#include "cli/progress_line.h"
#include "cli/stop_request.h"
#include "compute/in_out_result.h"
#include "compute/limit_messages.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"
#include "records/parallel_search.h"
#include "records/records_file.h"
#include "records/records_file_refused.h"

#include <chrono>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// How much work a hard stop or a power cut may lose at most.
constexpr auto kCheckpointInterval = std::chrono::seconds(2);

// Where the record lines go: a file that a stopped search resumes from, or
// the standard output, which keeps no checkpoint.
class RecordsOutput {
public:
    virtual ~RecordsOutput() = default;
    // Where the search it holds stands.
    virtual ResumePoint Start() const = 0;
    virtual void Append(std::string_view lines) = 0;
    virtual void Checkpoint(std::uint64_t searchedUpTo) = 0;
    virtual void Close() = 0;
};

class FileOutput : public RecordsOutput {
public:
    explicit FileOutput(RecordsFile file) : file_(std::move(file)) {}
    ResumePoint Start() const override { return file_.Start(); }
    void Append(std::string_view lines) override { file_.Append(lines); }
    void Checkpoint(std::uint64_t searchedUpTo) override { file_.Checkpoint(searchedUpTo); }
    void Close() override { file_.Close(); }

private:
    RecordsFile file_;
};

[[noreturn]] void RaiseLastFileError() {
    const int code = static_cast<int>(files::LastError());
    throw EInOutError(code, InOutErrorMessage(code));
}

class StandardOutput : public RecordsOutput {
public:
    StandardOutput() : handle_(files::OpenStandardOutput()) {
        if (handle_ == files::kInvalidHandleValue) RaiseLastFileError();
    }
    ~StandardOutput() override {
        if (handle_ != files::kInvalidHandleValue) files::Close(handle_);
    }
    ResumePoint Start() const override { return {}; }
    void Append(std::string_view lines) override {
        while (!lines.empty()) {
            std::uint32_t written = 0;
            if (!files::Write(handle_, lines.data(), static_cast<std::uint32_t>(lines.size()), written)) {
                RaiseLastFileError();
            }
            lines.remove_prefix(written);
        }
    }
    void Checkpoint(std::uint64_t) override {}
    void Close() override {
        const files::Handle handle = handle_;
        handle_ = files::kInvalidHandleValue;
        if (!files::Close(handle)) RaiseLastFileError();
    }

private:
    files::Handle handle_;
};

std::unique_ptr<RecordsOutput> OpenOutput(const CliOptions& options) {
    if (options.output == "-") return std::make_unique<StandardOutput>();
    return std::make_unique<FileOutput>(options.resume ? RecordsFile::Resume(options.output)
                                                       : RecordsFile::Create(options.output));
}

unsigned ThreadsFor(const CliOptions& options) {
    if (options.threads != 0) return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// Searches after what the output holds up to `limit`, writing each record as
// its block is merged and checkpointing every few seconds and at the end.
void Search(RecordsOutput& output, std::uint64_t limit, unsigned threads, std::FILE* messages,
            bool showProgress) {
    std::FILE* terminal = showProgress ? messages : nullptr;
    const SearchTables tables(limit);
    const ResumePoint start = output.Start();
    RecordMerger merger(start);
    const BlockSequence blocks(start.searchedUpTo + 1, limit);
    ParallelSearch search(tables, threads);
    auto lastCheckpoint = std::chrono::steady_clock::now();
    const auto merged = [&](const std::string& lines, std::uint64_t searchedUpTo) {
        if (!lines.empty()) output.Append(lines);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastCheckpoint >= kCheckpointInterval) {
            output.Checkpoint(searchedUpTo);
            lastCheckpoint = now;
        }
    };
    {
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, static_cast<std::int64_t>(limit - start.searchedUpTo),
                             [&search] { return static_cast<std::int64_t>(search.Visited()); });
        }
        search.Run(blocks, merger, merged, [] { return StopRequested(); });
    }
    output.Checkpoint(merger.SearchedUpTo());
    output.Close();
    if (StopRequested()) {
        std::fprintf(messages, "%s: stopped after searching 1 .. %llu of %llu\n", kProgramName,
                     static_cast<unsigned long long>(merger.SearchedUpTo()),
                     static_cast<unsigned long long>(limit));
    }
}

bool ReaderWentAway(int code) {
    return code == static_cast<int>(files::error::kNoData) ||
           code == static_cast<int>(files::error::kBrokenPipe);
}

}  // namespace

int RunRecords(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const std::optional<std::int64_t> limit = TryStrToInt64(options.limitText);
    if (!limit || *limit < 1) return Complain(messages, kInvalidNumberMessage, kExitUsage);
    if (options.resume && options.output == "-") {
        return Complain(messages, kResumeNeedsFileMessage, kExitUsage);
    }
    try {
        const std::unique_ptr<RecordsOutput> output = OpenOutput(options);
        if (output->Start().searchedUpTo >= static_cast<std::uint64_t>(*limit)) {
            output->Close();
            return 0;
        }
        Search(*output, static_cast<std::uint64_t>(*limit), ThreadsFor(options), messages,
               showProgress);
    } catch (const ERecordsFileRefused& refused) {
        return Complain(messages, refused.Message(), kExitUsage);
    } catch (const EInOutError& failure) {
        if (ReaderWentAway(failure.ErrorCode())) return kExitFailure;
        return Complain(messages, ErrorReportText(failure.Message()), kExitFailure);
    } catch (const Exception& failure) {
        return Complain(messages, ErrorReportText(failure.Message()), kExitFailure);
    } catch (const std::bad_alloc&) {
        return Complain(messages, ErrorReportText(EOutOfMemory().Message()), kExitFailure);
    }
    const int stopSignal = StopRequestSignal();
    return stopSignal == 0 ? 0 : ExitStatusOfSignal(stopSignal);
}
