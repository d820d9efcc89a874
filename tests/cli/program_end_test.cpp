// How the program ends when something goes wrong after the output is open,
// when the help cannot be written, and after a stop: pieces every mode of the
// command line ends through.

#include "cli/cli_options.h"
#include "cli/guarded_main.h"
#include "cli/line_output.h"
#include "command_line/console.h"
#include "command_line/stop_ending.h"
#include "platform/files/file_calls.h"
#include "platform/rtl/exceptions.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <system_error>

namespace {

struct Ended {
    int status;
    std::string messages;
};

Ended EndThrough(const std::function<int()>& body) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::tmpfile(), std::fclose);
    const int status = ExitStatusOf(messages.get(), body);
    std::string text(static_cast<std::size_t>(std::ftell(messages.get())), '\0');
    std::rewind(messages.get());
    text.resize(std::fread(text.data(), 1, text.size(), messages.get()));
    return {status, text};
}

TEST(ProgramEndTest, AnExceptionThatEscapesIsAMessageAndStatusOne) {
    const struct {
        const char* name;
        std::function<int()> body;
        std::string messages;
    } cases[] = {
        {"a file failure", []() -> int { throw EInOutError(112, "I/O error 112"); },
         "collatz-cli: I/O error 112.\n"},
        {"no memory", []() -> int { throw std::bad_alloc(); }, "collatz-cli: Out of memory.\n"},
        {"a thread that cannot start",
         []() -> int {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
         },
         "collatz-cli: thread: " +
             std::make_error_code(std::errc::resource_unavailable_try_again).message() + ".\n"},
        {"something else", []() -> int { throw 42; }, "collatz-cli: Unknown failure.\n"},
        {"nothing", [] { return 7; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended ended = EndThrough(c.body);
        EXPECT_EQ(ended.status, c.messages.empty() ? 7 : kExitFailure);
        EXPECT_EQ(ended.messages, c.messages);
    }
}

// The file is let go of on the way out, holding the whole lines that went.
TEST(ProgramEndTest, AnExceptionAfterTheOutputOpenedLeavesItClosedOnAWholeLine) {
    ScratchDirectory scratch;
    const Ended ended = EndThrough([]() -> int {
        LineOutput output(files::CreateForStreaming("lines.txt"));
        EXPECT_TRUE(output.Write("1\t1\t0\r\n", 7));
        throw std::bad_alloc();
    });
    EXPECT_EQ(ended.status, kExitFailure);
    EXPECT_EQ(ReadWholeFile("lines.txt"), "1\t1\t0\r\n");
    EXPECT_EQ(CreateError("lines.txt"), files::error::kSuccess) << "nothing holds it";
}

TEST(ProgramEndTest, HelpAndVersionThatCannotBeWrittenAreAFailure) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const char* argv[] = {kProgramName, option};
        std::ostream unwritable(nullptr);
        std::ostringstream errors;
        const auto parsed = ParseCommandLine(2, argv, unwritable, errors);
        ASSERT_TRUE(std::holds_alternative<int>(parsed));
        EXPECT_EQ(std::get<int>(parsed), kExitFailure);
        EXPECT_TRUE(errors.str().starts_with("collatz-cli: write error")) << errors.str();

        std::ostringstream out;
        EXPECT_EQ(std::get<int>(ParseCommandLine(2, argv, out, errors)), 0);
        EXPECT_FALSE(out.str().empty());
    }
}

// As a shell sees it: the program died by the signal (Windows: the status of
// a console program ended by Ctrl+C).
TEST(ProgramEndTest, AStoppedRunEndsByItsSignal) {
#if defined(_WIN32)
    const auto endedByStop = ::testing::ExitedWithCode(static_cast<int>(0xC000013A));
#else
    const auto endedByStop = ::testing::KilledBySignal(SIGINT);
#endif
    EXPECT_EXIT(
        {
            RequestStop(kInterruptSignal);
            StatusOrEndByStopSignal(ExitStatusOfSignal(kInterruptSignal));
            std::exit(0);
        },
        endedByStop, "");
    // A failure after the stop is told as a failure: status 1 stands.
    ClearStopRequest();
    RequestStop(kInterruptSignal);
    EXPECT_EQ(StatusOrEndByStopSignal(kExitFailure), kExitFailure);
    ClearStopRequest();
    EXPECT_EQ(StatusOrEndByStopSignal(0), 0);
}

}  // namespace
