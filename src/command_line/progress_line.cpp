#include "command_line/progress_line.h"

#include "command_line/grouped_digits.h"

#include <chrono>
#include <cinttypes>

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Duration(double seconds) {
    const auto whole = static_cast<std::int64_t>(seconds + 0.5);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", whole / 3600,
                      static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(whole / 60),
                      static_cast<int>(whole % 60));
    }
    return text;
}

}  // namespace

std::string ProgressText(std::int64_t done, std::int64_t limit, double seconds,
                         std::int64_t doneBefore) {
    const double fraction = limit > 0 ? static_cast<double>(done) / static_cast<double>(limit) : 0;
    const double rate = seconds > 0 ? static_cast<double>(done - doneBefore) / seconds : 0;
    char head[24];
    std::snprintf(head, sizeof head, "%3d%%  ", static_cast<int>(fraction * 100));
    char speed[32];
    std::snprintf(speed, sizeof speed, "  %.1f M/s  ", rate / 1e6);
    const std::string left =
        rate > 0 ? Duration(static_cast<double>(limit - done) / rate) + " left" : "--:-- left";
    return head + GroupedDigits(static_cast<WideValue>(done)) + " of " +
           GroupedDigits(static_cast<WideValue>(limit)) + speed + left;
}

ProgressLine::ProgressLine(std::FILE* terminal, std::int64_t limit,
                           std::function<std::int64_t()> done, std::int64_t doneBefore,
                           std::function<std::string()> note)
    : terminal_(terminal), limit_(limit), done_(std::move(done)), doneBefore_(doneBefore), note_(std::move(note)) {
    thread_ = std::thread([this] {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex_);
        while (!finishing_.wait_for(lock, kRedrawInterval, [this] { return finished_; })) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            Redraw(elapsed.count());
        }
        Erase();
    });
}

ProgressLine::~ProgressLine() {
    Finish();
}

void ProgressLine::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    finishing_.notify_one();
    if (thread_.joinable()) thread_.join();
}

// Carriage return and blanks rather than terminal escapes, which not every
// console understands.
void ProgressLine::Redraw(double seconds) {
    const std::string text = ProgressText(done_(), limit_, seconds, doneBefore_) + (note_ ? note_() : "");
    const std::size_t blanks = shownLength_ > text.size() ? shownLength_ - text.size() : 0;
    std::fprintf(terminal_, "\r%s%*s", text.c_str(), static_cast<int>(blanks), "");
    std::fflush(terminal_);
    shownLength_ = text.size();
}

void ProgressLine::Erase() {
    if (shownLength_ == 0) return;
    std::fprintf(terminal_, "\r%*s\r", static_cast<int>(shownLength_), "");
    std::fflush(terminal_);
    shownLength_ = 0;
}
