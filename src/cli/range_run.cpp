#include "cli/range_run.h"

#include "command_line/stop_request.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// A block is a few thousand numbers, so that a stop comes within a
// millisecond and handing a block over costs nothing beside computing it;
// the ring holds enough blocks (2 MiB) that neither side waits on the other
// for a slow block.
constexpr std::int64_t kBlockLength = 4096;
constexpr std::int64_t kRingBlocks = 16;

// The blocks between the computing thread and the writer, and how far each
// side has got, in numbers since the first. A mutex and a condition rather
// than waits on atomics: where the library waits on atomics through a shared
// pool (mingw-w64's), two sides each waiting on their own atomic can miss a
// wake-up and wait for good. Each side takes the lock once a block.
class ResultRing {
public:
    ResultRing() : results_(std::make_unique<WideTrajectoryInfo[]>(kRingBlocks * kBlockLength)) {}

    WideTrajectoryInfo* Slot(std::uint64_t position) noexcept {
        return results_.get() + position % (kRingBlocks * kBlockLength);
    }

    // The computing thread's side.
    void Publish(std::uint64_t computed) {
        Change([&] { computed_ = computed; });
    }
    void Finish(std::uint64_t computed) {
        Change([&] {
            computed_ = computed;
            last_ = true;
        });
    }
    // Waits until the slot of the block at `position` is free; false when the
    // writer has gone.
    bool WaitForRoomAt(std::uint64_t position) {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [&] { return writerGone_ || position - written_ < kRingBlocks * kBlockLength; });
        return !writerGone_;
    }

    // The writer's side: how many are computed once more than `next` are or
    // the last is, and whether that is the last.
    std::pair<std::uint64_t, bool> WaitForMoreThan(std::uint64_t next) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return computed_ > next || last_; });
        return {computed_, last_};
    }
    void Written(std::uint64_t written) {
        Change([&] { written_ = written; });
    }
    void WriterGone() {
        Change([&] { writerGone_ = true; });
    }

private:
    template <class Update>
    void Change(Update update) {
        {
            const std::lock_guard lock(mutex_);
            update();
        }
        changed_.notify_all();
    }

    std::unique_ptr<WideTrajectoryInfo[]> results_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t computed_ = 0;
    std::uint64_t written_ = 0;
    bool last_ = false;
    bool writerGone_ = false;
};

// The writer thread: formats whatever is computed, between blocks looking
// out for a stop request, and hands the rest over at the end. A slot is
// given back once all its lines are formatted, as they are then in the
// writer's buffer.
void WriteAsComputed(LineBlockWriter& writer, ResultRing& ring) {
    std::uint64_t next = 0;
    for (;;) {
        const auto [computed, last] = ring.WaitForMoreThan(next);
        while (next < computed && !StopRequested() && writer.Failure() == 0) {
            const std::uint64_t blockEnd = next - next % kBlockLength + kBlockLength;
            const auto count = static_cast<std::int64_t>(std::min(computed, blockEnd) - next);
            next += static_cast<std::uint64_t>(writer.Append(ring.Slot(next), count));
            if (next % kBlockLength == 0) ring.Written(next);
        }
        if (writer.Failure() != 0) break;
        if (last || StopRequested()) {
            writer.Flush();
            break;
        }
    }
    ring.WriterGone();
}

// Computes the blocks into the ring until the last, a stop request or the
// writer's end, counting in `computed` the numbers published.
void ComputeBlocks(WideValue first, WideValue count, const ComputeRangeBlock& compute,
                   ResultRing& ring, std::uint64_t& computed) {
    while (computed < count && !StopRequested() && ring.WaitForRoomAt(computed)) {
        const auto length = static_cast<std::int64_t>(
            std::min<WideValue>(kBlockLength, count - static_cast<WideValue>(computed)));
        compute(first + computed, length, ring.Slot(computed));
        computed += static_cast<std::uint64_t>(length);
        ring.Publish(computed);
    }
}

}  // namespace

void RunRangePipelined(WideValue first, WideValue last, const ComputeRangeBlock& compute,
                       LineBlockWriter& writer) {
    // Past 2^64 numbers the count of those computed would wrap: no run gets there.
    const WideValue count = last - first + 1;
    ResultRing ring;
    std::thread writerThread(WriteAsComputed, std::ref(writer), std::ref(ring));
    std::uint64_t computed = 0;
    try {
        ComputeBlocks(first, count, compute, ring, computed);
    } catch (...) {
        ring.Finish(computed);
        writerThread.join();
        throw;
    }
    ring.Finish(computed);
    writerThread.join();
}
