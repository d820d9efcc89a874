#include "compute/in_out_result.h"

#include "platform/rtl/exceptions.h"

constinit thread_local int in_out_result_detail::pendingInOutResult = 0;

using in_out_result_detail::pendingInOutResult;

void SetInOutResult(int code) noexcept {
    pendingInOutResult = code;
}

int TakeInOutResult() noexcept {
    const int code = pendingInOutResult;
    pendingInOutResult = 0;
    return code;
}

void in_out_result_detail::RaisePendingInOutResult() {
    RaiseInOutError(TakeInOutResult());
}
