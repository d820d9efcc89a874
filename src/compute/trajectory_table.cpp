#include "compute/trajectory_table.h"

#include "platform/rtl/exceptions.h"

#include <cstdlib>
#include <cstring>
#include <new>

TrajectoryTable::~TrajectoryTable() {
    std::free(entries_);
}

void TrajectoryTable::Resize(std::int64_t length) {
    if (length < 0 || length > kMaxLength) throw ERangeError("Range check error");
    if (length == length_) return;
    if (length == 0) {
        std::free(entries_);
        entries_ = nullptr;
        length_ = 0;
        return;
    }
    const auto bytes = static_cast<std::size_t>(length) * sizeof(TTrajectoryInfo);
    // calloc from empty leaves the zero pages untouched until a run writes them,
    // so a large first table costs no up-front clearing.
    void* grown = entries_ == nullptr
                      ? std::calloc(static_cast<std::size_t>(length), sizeof(TTrajectoryInfo))
                      : std::realloc(entries_, bytes);
    if (grown == nullptr) throw EOutOfMemory();
    entries_ = static_cast<TTrajectoryInfo*>(grown);
    if (length > length_ && length_ > 0) {
        std::memset(entries_ + length_, 0,
                    static_cast<std::size_t>(length - length_) * sizeof(TTrajectoryInfo));
    }
    length_ = length;
}
