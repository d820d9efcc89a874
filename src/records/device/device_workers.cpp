/*
 * Runs each device as a lane: a thread with a queue of blocks in and a queue of answers out, both
 * behind one mutex. The coordinator's thread calls Exchange, which hands the answers to the desk
 * and refills the queue. The lane's thread takes a block, searches it on the device or the CPU,
 * and leaves the candidates, or its failure, for the next Exchange. Ending a lane drops its queued
 * blocks and joins its thread.
 */
#include "records/device/device_workers.h"

#include "records/blocks/block_searcher.h"
#include "records/device/device_convergence.h"

#include <utility>

namespace {

// Blocks a device holds: one being searched and one waiting, so that it
// never idles while the coordinator answers.
constexpr std::size_t kBlocksPerDevice = 2;

}  // namespace

// One device and the thread that feeds it.
class DeviceWorkers::Lane {
public:
    Lane(const SearchTables& tables, std::unique_ptr<FollowedGlides> device,
         std::atomic<std::uint64_t>& numbersSearched)
        : device_(std::move(device)),
          convergence_(tables.glides, *device_),
          searcher_(tables),
          numbersSearched_(numbersSearched) {
        // The load ends before the lane's thread starts, so the two never use the device at once;
        // if it throws, there is no thread to join.
        device_->Load(tables.glides);
        thread_ = std::thread([this] { SearchUntilEnded(); });
    }
    ~Lane() { End(); }

    // Gives it blocks from the desk up to what it may hold, hands in what
    // it found; raises its failure.
    bool Exchange(BlockDesk& desk) {
        std::deque<BlockCandidates> found;
        {
            std::lock_guard lock(mutex_);
            // The failure is kept, not cleared: its thread has ended, so each later call raises it
            // again.
            if (failure_) std::rethrow_exception(failure_);
            // Swapped out under the lock, handed to the desk without it, so the lane's thread need
            // not wait meanwhile.
            found.swap(found_);
        }
        const bool busy = !found.empty();
        for (BlockCandidates& block : found) desk.Found(std::move(block));
        std::lock_guard lock(mutex_);
        // With one block in search and one queued, held_ is 2 and nothing goes out; once one is
        // answered it is 1 and one block follows.
        while (held_ < kBlocksPerDevice) {
            std::optional<BlockAssignment> assignment = desk.NextBlock();
            if (!assignment) break;
            queued_.push_back(std::move(*assignment));
            ++held_;
        }
        work_.notify_one();
        return busy;
    }

    // May be called again, as by the destructor after Finish: a joined thread is no longer
    // joinable.
    void End() {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
            queued_.clear();
        }
        work_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    void SearchUntilEnded() {
        for (;;) {
            BlockAssignment assignment;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return ended_ || !queued_.empty(); });
                // Looked at only between blocks, so a search under way runs to its end before End
                // can return.
                if (ended_) return;
                assignment = std::move(queued_.front());
                queued_.pop_front();
            }
            try {
                BlockCandidates found = Search(assignment);
                numbersSearched_.fetch_add(assignment.block.Size(), std::memory_order_relaxed);
                std::lock_guard lock(mutex_);
                found_.push_back(std::move(found));
                --held_;
            } catch (...) {
                // An exception that left the thread's function would end the process, so it is
                // stored for Exchange to raise.
                std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
                return;
            }
        }
    }

    BlockCandidates Search(const BlockAssignment& assignment) {
        if (!convergence_.Takes(assignment)) return searcher_.Search(assignment);
        return searcher_.WithSteps(assignment, convergence_.Search(assignment));
    }

    // Declared before convergence_, which is built with a reference to the device.
    std::unique_ptr<FollowedGlides> device_;
    DeviceConvergence convergence_;
    BlockSearcher searcher_;
    std::atomic<std::uint64_t>& numbersSearched_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<BlockAssignment> queued_;
    std::deque<BlockCandidates> found_;
    // Blocks queued or being searched, not those already answered in found_.
    std::size_t held_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

DeviceWorkers::DeviceWorkers(const SearchTables& tables, std::vector<std::unique_ptr<FollowedGlides>> devices) {
    for (std::unique_ptr<FollowedGlides>& device : devices)
        lanes_.push_back(std::make_unique<Lane>(tables, std::move(device), numbersSearched_));
}

// Joins the threads before the members go: numbersSearched_, which they add to, is destroyed
// before lanes_.
DeviceWorkers::~DeviceWorkers() { EndLanes(); }

// Each device counts as two threads, one for each block it may hold: three devices give 6.
std::uint64_t DeviceWorkers::Threads() const noexcept { return kBlocksPerDevice * lanes_.size(); }

// A device's block takes milliseconds: it is answered within a small part of one.
std::chrono::microseconds DeviceWorkers::PollInterval() const noexcept { return std::chrono::microseconds(500); }

bool DeviceWorkers::Exchange(BlockDesk& desk) {
    bool busy = false;
    // The lane's call stands left of the ||, so that it is made even when an earlier lane was
    // busy.
    for (const std::unique_ptr<Lane>& lane : lanes_) busy = lane->Exchange(desk) || busy;
    return busy;
}

void DeviceWorkers::EndLanes() {
    for (const std::unique_ptr<Lane>& lane : lanes_) lane->End();
}
