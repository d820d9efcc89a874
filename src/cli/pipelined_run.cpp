#include "cli/pipelined_run.h"

#include "command_line/stop_request.h"
#include "compute/run_numbers.h"

#include <atomic>
#include <thread>

namespace {

// How far the computing thread has got, published every so many numbers:
// often enough that a stop comes within a millisecond, seldom enough that
// publishing costs nothing.
constexpr std::int64_t kPublishEvery = 4096;
static_assert((kPublishEvery & (kPublishEvery - 1)) == 0);

// The numbers whose entries are stored, up to and including the published
// one, with a flag for "that was the last".
class Publication {
public:
    static constexpr std::int64_t kFinished = std::int64_t{1} << 62;

    void Publish(std::int64_t number) noexcept { Store(number); }
    void Finish(std::int64_t lastNumber) noexcept { Store(lastNumber | kFinished); }

    std::int64_t Read() const noexcept { return value_.load(std::memory_order_acquire); }
    void WaitForChangeFrom(std::int64_t seen) const noexcept {
        value_.wait(seen, std::memory_order_acquire);
    }

    void MarkWriterFailed() noexcept { writerFailed_.store(true, std::memory_order_relaxed); }
    bool WriterFailed() const noexcept { return writerFailed_.load(std::memory_order_relaxed); }

private:
    void Store(std::int64_t value) noexcept {
        value_.store(value, std::memory_order_release);
        value_.notify_one();
    }

    std::atomic<std::int64_t> value_{0};
    std::atomic<bool> writerFailed_{false};
};

// The writer thread: formats whatever is published, between blocks looking
// out for a stop request, and hands the rest over at the end.
void WriteAsPublished(const TrajectoryTable& table, LineBlockWriter& writer,
                      Publication& publication) {
    std::int64_t next = 1;
    for (;;) {
        const std::int64_t seen = publication.Read();
        const std::int64_t stored = seen & ~Publication::kFinished;
        while (next <= stored && !StopRequested() && writer.Failure() == 0) {
            next = writer.Append(table, next, stored) + 1;
        }
        if (writer.Failure() != 0) break;
        if ((seen & Publication::kFinished) != 0 || StopRequested()) {
            writer.Flush();
            break;
        }
        publication.WaitForChangeFrom(seen);
    }
    if (writer.Failure() != 0) publication.MarkWriterFailed();
}

}  // namespace

std::int64_t RunPipelined(std::int64_t limit, TrajectoryTable& table, LineBlockWriter& writer) {
    Publication publication;
    std::thread writerThread(WriteAsPublished, std::cref(table), std::ref(writer),
                             std::ref(publication));
    const std::int64_t last = RunNumbers(
        limit, table, [] {},
        [&publication](std::int64_t number, const TTrajectoryInfo&) {
            if ((number & (kPublishEvery - 1)) != 0) return true;
            publication.Publish(number);
            return !publication.WriterFailed() && !StopRequested();
        });
    publication.Finish(last);
    writerThread.join();
    return last;
}
