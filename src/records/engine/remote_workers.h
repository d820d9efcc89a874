#pragma once

#include "records/values/block_assignment.h"
#include "records/values/record_candidate.h"

#include <chrono>
#include <cstdint>
#include <optional>

// What the coordinator offers workers that are not its own threads.
class BlockDesk {
public:
    // The next block to search, or nothing when none may go out now: all are
    // out, or as many as may run ahead of the merge (then ask again later).
    virtual std::optional<BlockAssignment> NextBlock() = 0;
    // True once every block has gone out: a worker that asks is told to finish.
    virtual bool AllHandedOut() const noexcept = 0;
    // The candidates of a block handed out (ERangeError for any other).
    virtual void Found(BlockCandidates found) = 0;

protected:
    ~BlockDesk() = default;
};

// The search's workers in other processes (the ranks of an MPI job), behind
// whatever carries the blocks to them and their candidates back.
class RemoteWorkers {
public:
    virtual ~RemoteWorkers() = default;

    // Search threads in all, so that enough blocks may be out to keep them busy.
    virtual std::uint64_t Threads() const noexcept = 0;
    // How long the coordinator may wait for its own threads before it looks
    // at what came in again.
    virtual std::chrono::microseconds PollInterval() const noexcept = 0;
    // Takes in what the workers sent and answers it through `desk`; true when
    // anything came in. Raises when a worker is taken for lost.
    virtual bool Exchange(BlockDesk& desk) = 0;
    // The signal of a stop request that reached a worker; 0 while none has.
    virtual int StopSignal() const noexcept = 0;
    // Every block is merged: tells the workers to end and returns once they have.
    virtual void Finish() = 0;
    // The search stops: tells the workers to drop their blocks and returns
    // once they have ended.
    virtual void Abandon() = 0;
};
