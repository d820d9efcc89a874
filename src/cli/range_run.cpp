#include "cli/range_run.h"

#include "cli/stop_request.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// A block is a few thousand numbers, so that a stop comes within a
// millisecond and handing a block over costs nothing beside computing it;
// the ring holds enough blocks (2 MiB) that neither side waits on the other
// for a slow block.
constexpr std::int64_t kBlockLength = 4096;
constexpr std::int64_t kRingBlocks = 16;

// The blocks between the computing thread and the writer, and how far each
// side has got, in numbers since the first. Counts stay below 2^63, so the
// top bit can say "that was the last" or "the writer has gone".
class ResultRing {
public:
    static constexpr std::uint64_t kLast = std::uint64_t{1} << 63;

    ResultRing() : results_(std::make_unique<WideTrajectoryInfo[]>(kRingBlocks * kBlockLength)) {}

    WideTrajectoryInfo* Slot(std::uint64_t position) noexcept {
        return results_.get() + position % (kRingBlocks * kBlockLength);
    }

    // The computing thread's side.
    void Publish(std::uint64_t computed) noexcept { Store(computed_, computed); }
    void Finish(std::uint64_t computed) noexcept { Store(computed_, computed | kLast); }
    // Waits until the slot of the block at `position` is free; false when the
    // writer has gone.
    bool WaitForRoomAt(std::uint64_t position) const noexcept {
        for (;;) {
            const std::uint64_t written = written_.load(std::memory_order_acquire);
            if ((written & kLast) != 0) return false;
            if (position - written < kRingBlocks * kBlockLength) return true;
            written_.wait(written, std::memory_order_acquire);
        }
    }

    // The writer's side.
    std::uint64_t Computed() const noexcept { return computed_.load(std::memory_order_acquire); }
    void WaitForChangeFrom(std::uint64_t seen) const noexcept {
        computed_.wait(seen, std::memory_order_acquire);
    }
    void Written(std::uint64_t written) noexcept { Store(written_, written); }
    void WriterGone() noexcept { Store(written_, kLast); }

private:
    static void Store(std::atomic<std::uint64_t>& count, std::uint64_t value) noexcept {
        count.store(value, std::memory_order_release);
        count.notify_one();
    }

    std::unique_ptr<WideTrajectoryInfo[]> results_;
    std::atomic<std::uint64_t> computed_{0};
    std::atomic<std::uint64_t> written_{0};
};

// The writer thread: formats whatever is computed, between blocks looking
// out for a stop request, and hands the rest over at the end. A slot is
// given back once all its lines are formatted, as they are then in the
// writer's buffer.
void WriteAsComputed(LineBlockWriter& writer, ResultRing& ring) {
    std::uint64_t next = 0;
    for (;;) {
        const std::uint64_t seen = ring.Computed();
        const std::uint64_t computed = seen & ~ResultRing::kLast;
        while (next < computed && !StopRequested() && writer.Failure() == 0) {
            const std::uint64_t blockEnd = next - next % kBlockLength + kBlockLength;
            const auto count = static_cast<std::int64_t>(std::min(computed, blockEnd) - next);
            next += static_cast<std::uint64_t>(writer.Append(ring.Slot(next), count));
            if (next % kBlockLength == 0) ring.Written(next);
        }
        if (writer.Failure() != 0) break;
        if ((seen & ResultRing::kLast) != 0 || StopRequested()) {
            writer.Flush();
            break;
        }
        ring.WaitForChangeFrom(seen);
    }
    ring.WriterGone();
}

// Computes the blocks into the ring until the last, a stop request or the
// writer's end; returns how many numbers it computed.
std::uint64_t ComputeBlocks(std::int64_t first, std::uint64_t count,
                            const ComputeRangeBlock& compute, ResultRing& ring) {
    std::uint64_t computed = 0;
    while (computed < count && !StopRequested() && ring.WaitForRoomAt(computed)) {
        const auto length =
            static_cast<std::int64_t>(std::min<std::uint64_t>(kBlockLength, count - computed));
        compute(first + static_cast<std::int64_t>(computed), length, ring.Slot(computed));
        computed += static_cast<std::uint64_t>(length);
        ring.Publish(computed);
    }
    return computed;
}

}  // namespace

void RunRangePipelined(std::int64_t first, std::int64_t last, const ComputeRangeBlock& compute,
                       LineBlockWriter& writer) {
    const auto count = static_cast<std::uint64_t>(last - first) + 1;
    ResultRing ring;
    std::thread writerThread(WriteAsComputed, std::ref(writer), std::ref(ring));
    std::uint64_t computed = 0;
    try {
        computed = ComputeBlocks(first, count, compute, ring);
    } catch (...) {
        ring.Finish(ring.Computed());
        writerThread.join();
        throw;
    }
    ring.Finish(computed);
    writerThread.join();
}
