#pragma once

#include "compute/big_number.h"
#include "compute/peak_walker.h"
#include "compute/wide_value.h"
#include "platform/rtl/exceptions.h"
#include "records/values/plain_trajectory.h"

#include <cstdint>

// The figures of n as a first reader of the definitions computes them: one
// step of the ordinary rule at a time, in Value (WideValue for numbers whose
// trajectories stay in 128 bits, where TriplePlusOne throws rather than
// wrapping; BigNumber for any).
template <class Value>
Value PlainStep(const Value& x) {
    if (x % 2 == 0) return x / 2;
    if constexpr (sizeof(Value) == sizeof(WideValue)) {
        return TriplePlusOne(x);
    } else {
        return 3 * x + 1;
    }
}

template <class Value>
struct PlainGlideFigures {
    std::uint64_t glide;  // steps until first below n
    Value climb;          // the highest value before that, n included
};

// n >= 2.
template <class Value>
PlainGlideFigures<Value> PlainGlide(const Value& n) {
    Value x = n;
    Value climb = n;
    std::uint64_t steps = 0;
    while (x >= n) {
        x = PlainStep(x);
        ++steps;
        if (x > climb) climb = x;
    }
    return {steps, climb};
}

// The highest value of n's trajectory down to 1.
template <class Value>
Value PlainPeak(const Value& n) {
    Value x = n;
    Value peak = n;
    while (x != 1) {
        x = PlainStep(x);
        if (x > peak) peak = x;
    }
    return peak;
}

// The steps of n's trajectory down to 1.
template <class Value>
std::uint64_t PlainSteps(const Value& n) {
    Value x = n;
    std::uint64_t steps = 0;
    for (; x != 1; ++steps) x = PlainStep(x);
    return steps;
}

// n's peak and steps down to 1 by the steps above, apart from the production
// code's walk: in 128 bits while the trajectory stays there (TriplePlusOne
// throws past it), else again in BigNumber.
inline TrajectoryFigures PlainFigures(WideValue n) {
    try {
        return {PlainPeak(n), PlainSteps(n)};
    } catch (const EIntOverflow&) {
        return {TrajectoryPeak::Of(BigValueOf(PlainPeak(BigNumber(n)))), PlainSteps(BigNumber(n))};
    }
}

// The first k steps of x -> x / 2, x -> (3x + 1) / 2 from n, one at a time:
// the value reached, the ordinary steps they stand for, the highest value
// passed (3x + 1 and n included) and whether any value fell below n.
struct FirstStepsOfN {
    WideValue value;
    std::uint64_t steps;
    WideValue highest;
    bool fell;
};

inline FirstStepsOfN FirstSteps(WideValue n, unsigned k) {
    FirstStepsOfN s{n, 0, n, false};
    for (unsigned t = 0; t < k; ++t) {
        if (s.value % 2 == 1) {
            s.value = 3 * s.value + 1;
            ++s.steps;
            if (s.value > s.highest) s.highest = s.value;
        }
        s.value /= 2;
        ++s.steps;
        if (s.value < n) s.fell = true;
    }
    return s;
}
