/*
 * Checks the text of a progress line and how it is drawn. ProgressText is compared with a table of
 * expected lines. ProgressLine draws for as long as it lives, so its tests give it a temporary
 * file for a terminal, end its scope and then look at the bytes left there.
 */
#include "command_line/progress_line.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

// The share is cut, not rounded: 999 of 1,000 is 99%. The time left is the remaining work over the
// rate: 5,800,000 at 2,100,000 a second is 2.76 seconds, shown as 0:03. With nothing done there is
// no rate to divide by, hence the dashes.
TEST(ProgressText, ShowsShareCountRateAndTimeLeft) {
    const struct {
        std::int64_t done, limit;
        double seconds;
        std::string text;
        std::int64_t doneBefore = 0;
    } cases[] = {
        {0, 10000000, 0.1, "  0%  0 of 10,000,000  0.0 M/s  --:-- left"},
        {4200000, 10000000, 2.0, " 42%  4,200,000 of 10,000,000  2.1 M/s  0:03 left"},
        {10000000, 10000000, 1.0, "100%  10,000,000 of 10,000,000  10.0 M/s  0:00 left"},
        {1000, 134217726, 1.0, "  0%  1,000 of 134,217,726  0.0 M/s  37:16:57 left"},
        {999, 1000, 1.0, " 99%  999 of 1,000  0.0 M/s  0:00 left"},
        // A resumed run: the whole work's share, this run's rate and what is left at it.
        {24600000000, 25600000000, 10.0, " 96%  24,600,000,000 of 25,600,000,000  100.0 M/s  0:10 left",
         23600000000},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressText(c.done, c.limit, c.seconds, c.doneBefore), c.text);
}

// Redrawn while it lives, with each line over the last, and erased at the end.
TEST(ProgressLine, RedrawsOverItselfAndErasesAtTheEnd) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> terminal(std::tmpfile(), std::fclose);
    std::atomic<std::int64_t> done{0};
    {
        ProgressLine line(terminal.get(), 1000, [&done] { return done.load(); });
        for (int i = 1; i <= 5; ++i) {
            done = i * 100;
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
    }
    // The position after the last write is the number of bytes drawn, so it is taken before the
    // rewind.
    std::string shown(static_cast<std::size_t>(std::ftell(terminal.get())), '\0');
    std::rewind(terminal.get());
    shown.resize(std::fread(shown.data(), 1, shown.size(), terminal.get()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), '\r');
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_NE(shown.find(" of 1,000"), std::string::npos);
    // Starting one before the end passes over the closing return; the last drawing lies between
    // the two.
    const std::size_t lastReturn = shown.find_last_of('\r', shown.size() - 2);
    EXPECT_EQ(shown.back(), '\r');
    EXPECT_EQ(shown.substr(lastReturn + 1, shown.size() - lastReturn - 2).find_first_not_of(' '),
              std::string::npos)
        << "the last thing drawn is blanks over the line";
}

// The line ends as soon as it begins: nothing was drawn, so nothing may be erased either.
TEST(ProgressLine, AShortRunDrawsNothing) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> terminal(std::tmpfile(), std::fclose);
    {
        ProgressLine line(terminal.get(), 1000, [] { return std::int64_t{1000}; });
    }
    EXPECT_EQ(std::ftell(terminal.get()), 0);
}

}  // namespace
