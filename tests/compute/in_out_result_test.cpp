/*
 * Checks the recorded I/O code as it turns into an exception: a code is set, the check throws it
 * with its message, and a second check stays quiet.
 */
#include "compute/in_out_result.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Codes without a text of their own, negative ones included, are told by number, as "I/O error
// 32".
TEST(InOutResult, CheckRaisesTheRecordedCodeWithItsMessageAndClearsIt) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {103, "I/O error 103"},
        {105, "I/O error 105"},
        {112, "I/O error 112"},
        {-7, "I/O error -7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SetInOutResult(c.code);
        try {
            CheckInOutResult();
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_EQ(e.Message(), c.message);
        }
        // The first check has taken the code; were it left, every later check would throw again.
        EXPECT_NO_THROW(CheckInOutResult());
    }
}

}  // namespace
