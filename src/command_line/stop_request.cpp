#include "command_line/stop_request.h"

#include <atomic>

namespace {

std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

}  // namespace

bool RequestStop(int signalNumber) noexcept {
    int none = 0;
    return stopSignal.compare_exchange_strong(none, signalNumber);
}

int StopRequestSignal() noexcept {
    return stopSignal.load(std::memory_order_relaxed);
}

void ClearStopRequest() noexcept {
    stopSignal.store(0);
}
