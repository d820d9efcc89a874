#include "cli/pipelined_run.h"

#include "command_line/stop_request.h"
#include "compute/run_numbers.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// How far the computing thread has got, published every so many numbers:
// often enough that a stop comes within a millisecond, seldom enough that
// publishing costs nothing.
constexpr std::int64_t kPublishEvery = 4096;
static_assert((kPublishEvery & (kPublishEvery - 1)) == 0);

// The numbers whose entries are stored, up to and including the published
// one, with a flag for "that was the last".
//
// The writer sleeps on a condition variable whose mutex guards each store,
// not on std::atomic::wait: on Windows, libstdc++ 12 builds atomic waits from
// a condition variable notified outside its mutex, so a store between the
// waiter's check and its sleep was lost and left the writer asleep for good.
// One lock per published block costs nothing beside the block's numbers.
class Publication {
public:
    static constexpr std::int64_t kFinished = std::int64_t{1} << 62;

    void Publish(std::int64_t number) { Store(number); }
    void Finish(std::int64_t lastNumber) { Store(lastNumber | kFinished); }

    std::int64_t Read() const noexcept { return value_.load(std::memory_order_acquire); }
    void WaitForChangeFrom(std::int64_t seen) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return value_.load(std::memory_order_acquire) != seen; });
    }

    void MarkWriterFailed() noexcept { writerFailed_.store(true, std::memory_order_relaxed); }
    bool WriterFailed() const noexcept { return writerFailed_.load(std::memory_order_relaxed); }

private:
    void Store(std::int64_t value) {
        {
            const std::lock_guard lock(mutex_);
            value_.store(value, std::memory_order_release);
        }
        changed_.notify_one();
    }

    std::atomic<std::int64_t> value_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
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
