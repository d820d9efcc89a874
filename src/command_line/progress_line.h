#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// "  42%  4,200,000 of 10,000,000  12.3 M/s  0:02 left": how far a run has
// got after `seconds`, with the time left at the rate so far. A run that
// continues work (a resumed search) found `doneBefore` of it done: the share
// is the whole work's, the rate this run's.
std::string ProgressText(std::int64_t done, std::int64_t limit, double seconds,
                         std::int64_t doneBefore = 0);

// One line on a terminal, redrawn at most ten times a second from a thread
// of its own with the count `done` gives, and erased by Finish or at the end
// of its life. Costs the run nothing between redraws.
class ProgressLine {
public:
    // `note`, when given, is shown after the text ("  device 63%").
    ProgressLine(std::FILE* terminal, std::int64_t limit, std::function<std::int64_t()> done,
                 std::int64_t doneBefore = 0, std::function<std::string()> note = {});
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Finish();

private:
    void Redraw(double seconds);
    void Erase();

    std::FILE* terminal_;
    std::int64_t limit_;
    std::function<std::int64_t()> done_;
    std::int64_t doneBefore_;
    std::function<std::string()> note_;
    std::size_t shownLength_ = 0;
    std::mutex mutex_;
    std::condition_variable finishing_;
    bool finished_ = false;
    std::thread thread_;
};
