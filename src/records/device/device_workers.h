#pragma once

#include "records/blocks/search_tables.h"
#include "records/device/followed_glides.h"
#include "records/engine/remote_workers.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Devices as workers of the search: each with a thread of this process that
// feeds it, given blocks through the coordinator's desk as the ranks of an
// MPI job are, so that the device's candidates merge like any others. A
// block the device cannot take (near the start of a search, where the bars
// are too low for the sieve) that thread searches on the CPU. A device's
// failure is raised from Exchange, naming it; the blocks it held are never
// merged, so the checkpoint stays where the merge was.
class DeviceWorkers final : public RemoteWorkers {
public:
    // Loads the glide sieve onto each device first: a device that cannot
    // take it fails here, before any block goes out.
    DeviceWorkers(const SearchTables& tables, std::vector<std::unique_ptr<FollowedGlides>> devices);
    ~DeviceWorkers() override;
    DeviceWorkers(const DeviceWorkers&) = delete;
    DeviceWorkers& operator=(const DeviceWorkers&) = delete;

    std::uint64_t Threads() const noexcept override;
    std::chrono::microseconds PollInterval() const noexcept override;
    bool Exchange(BlockDesk& desk) override;
    int StopSignal() const noexcept override { return 0; }
    void Finish() override { EndLanes(); }
    void Abandon() override { EndLanes(); }

    // Numbers the devices' threads have searched, blocks the device could
    // not take included; safe to read from any thread.
    std::uint64_t NumbersSearched() const noexcept { return numbersSearched_.load(std::memory_order_relaxed); }

private:
    class Lane;

    void EndLanes();

    std::vector<std::unique_ptr<Lane>> lanes_;
    std::atomic<std::uint64_t> numbersSearched_{0};
};
