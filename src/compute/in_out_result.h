#pragma once

#include "platform/rtl/in_out_error.h"

#include <cstdint>

// File output reports failures in two stages: stream operations record a code
// here (per thread, the last failure wins), and CheckInOutResult turns a
// recorded code into EInOutError.

// Codes of the stream itself, beside the operating system's own.
inline constexpr int kFileNotOpen = 103;
inline constexpr int kFileNotOpenForOutput = 105;
// A write-out the file took only part of, with no code from the system: the
// stream's own "Disk full", not the system's files::error::kDiskFull (112).
inline constexpr int kStreamDiskFull = 101;

// The code a failed write-out is reported with: the system's, or the stream's
// own "Disk full" where the file took fewer bytes without the system saying why.
inline int CodeOfFailedWrite(std::uint32_t systemCode) noexcept {
    return systemCode != 0 ? static_cast<int>(systemCode) : kStreamDiskFull;
}

void SetInOutResult(int code) noexcept;

// Reads and clears the recorded code.
int TakeInOutResult() noexcept;

namespace in_out_result_detail {

extern constinit thread_local int pendingInOutResult;
[[noreturn]] void RaisePendingInOutResult();

}  // namespace in_out_result_detail

// EInOutError carrying the recorded code, which is cleared; nothing when none
// is recorded. Inline, because a run checks after every line and nearly always
// finds nothing.
inline void CheckInOutResult() {
    if (in_out_result_detail::pendingInOutResult != 0) {
        in_out_result_detail::RaisePendingInOutResult();
    }
}
