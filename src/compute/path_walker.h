#pragma once

#include "compute/big_value.h"
#include "compute/peak_walker.h"
#include "compute/wide_value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the path of one number comes to.
struct PathSummary {
    std::int64_t steps;
    BigValue peak;
    // Steps until the path first falls below its start; none for 1.
    std::optional<std::int64_t> glide;
};

// Hands over lines that end on a whole line; may throw to end the walk.
using PathLinesOut = std::function<void(std::string_view lines)>;

// The walker (trajectory_walk.h) that writes every value of a path as a
// decimal line ended by CR LF, handing the lines over a block at a time, and
// keeps its steps and its glide.
class PathWalker {
public:
    // The start's own line is the first.
    PathWalker(const BigValue& start, PathLinesOut out);

    template <class Value>
    void Rose(const Value& risen) {
        climb_.Rose(risen);
        Took(risen);
    }
    template <class Value>
    void Halved(const Value& from, int count) {
        for (int i = 1; i <= count; ++i) Took(Value(from >> i));
    }

    // Hands over the lines that wait.
    void Flush();

    std::int64_t Steps() const noexcept { return steps_; }
    std::optional<std::int64_t> Glide() const noexcept { return glide_; }
    // The highest values the path rose to.
    const PeakWalker& Climb() const noexcept { return climb_; }

private:
    void Took(WideValue value);
    void Took(const BigValue& value);
    void Line(std::string_view digits);

    BigValue start_;
    // The start when it fits in 128 bits; else every such value lies below it.
    std::optional<WideValue> wideStart_;
    PathLinesOut out_;
    std::string lines_;
    std::int64_t steps_ = 0;
    std::optional<std::int64_t> glide_;
    PeakWalker climb_;
};

// Writes the path of `start` (at least 1) down to 1 through `out`, the last
// lines included, and returns its summary. ERunawayTrajectory, naming the
// start, past the runaway bounds (runaway_guard.h).
PathSummary WritePath(const BigValue& start, const PathLinesOut& out);
