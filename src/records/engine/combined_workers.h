#pragma once

#include "records/engine/remote_workers.h"

#include <algorithm>

// Two kinds of workers outside the coordinator's threads as one: an MPI
// job's other ranks and the devices of the coordinator's own machine. Each
// is answered in turn through the same desk.
class CombinedWorkers final : public RemoteWorkers {
public:
    CombinedWorkers(RemoteWorkers& first, RemoteWorkers& second) noexcept : first_(first), second_(second) {}

    std::uint64_t Threads() const noexcept override { return first_.Threads() + second_.Threads(); }
    std::chrono::microseconds PollInterval() const noexcept override {
        return std::min(first_.PollInterval(), second_.PollInterval());
    }
    bool Exchange(BlockDesk& desk) override {
        const bool firstBusy = first_.Exchange(desk);
        return second_.Exchange(desk) || firstBusy;
    }
    int StopSignal() const noexcept override {
        const int signal = first_.StopSignal();
        return signal != 0 ? signal : second_.StopSignal();
    }
    void Finish() override {
        first_.Finish();
        second_.Finish();
    }
    void Abandon() override {
        first_.Abandon();
        second_.Abandon();
    }

private:
    RemoteWorkers& first_;
    RemoteWorkers& second_;
};
