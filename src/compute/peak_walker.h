#pragma once

#include "compute/big_value.h"
#include "compute/wide_value.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A peak of any size: in 128 bits, or past them (rare) in `big`, when
// `wide` is 0. Only a value past 128 bits is held in `big`, so that a big
// peak passes every wide one.
struct TrajectoryPeak {
    TrajectoryPeak() = default;
    TrajectoryPeak(WideValue value) noexcept : wide(value) {}
    explicit TrajectoryPeak(BigValue value)
        : big(std::make_shared<const BigValue>(std::move(value))) {}

    // Any value, held as the rule above says.
    static TrajectoryPeak Of(const BigValue& value) {
        if (value > BigValue(~WideValue{0})) return TrajectoryPeak(value);
        return TrajectoryPeak(static_cast<WideValue>(value));
    }

    WideValue wide = 0;
    std::shared_ptr<const BigValue> big;

    friend bool operator==(const TrajectoryPeak& a, const TrajectoryPeak& b) {
        if (a.big || b.big) return a.big && b.big && *a.big == *b.big;
        return a.wide == b.wide;
    }
    friend std::strong_ordering operator<=>(const TrajectoryPeak& a, const TrajectoryPeak& b) {
        if (a.big && b.big) return *a.big <=> *b.big;
        if (a.big) return std::strong_ordering::greater;
        if (b.big) return std::strong_ordering::less;
        return a.wide <=> b.wide;
    }

    // The largest 128-bit value at most this peak: a bound that errs only low.
    WideValue AtMostWide() const noexcept { return big ? ~WideValue{0} : wide; }
};

inline std::string DecimalText(const TrajectoryPeak& peak) {
    return peak.big ? DecimalText(*peak.big) : DecimalText(peak.wide);
}

// The walker (trajectory_walk.h) that keeps the highest value met and counts
// the steps, each kind of value compared in its own width.
class PeakWalker {
public:
    // `top` is a value already met.
    explicit PeakWalker(WideValue top = 0) noexcept : widePeak_(top) {}

    void Rose(std::uint64_t risen) noexcept {
        if (risen > narrowPeak_) narrowPeak_ = risen;
        ++steps_;
    }
    void Rose(WideValue risen) noexcept {
        if (risen > widePeak_) widePeak_ = risen;
        ++steps_;
    }
    void Rose(const BigValue& risen) {
        if (!bigPeak_ || risen > *bigPeak_) bigPeak_ = risen;
        ++steps_;
    }
    template <class Value>
    void Halved(const Value&, int count) noexcept {
        steps_ += count;
    }

    std::int64_t Steps() const noexcept { return steps_; }
    // The highest value met within 128 bits.
    WideValue WidePeak() const noexcept {
        return widePeak_ > narrowPeak_ ? widePeak_ : WideValue{narrowPeak_};
    }
    bool PassedWide() const noexcept { return bigPeak_.has_value(); }
    // The highest value met, joined with `other`, a value the trajectory
    // reaches elsewhere.
    TrajectoryPeak PeakWith(WideValue other) const {
        if (bigPeak_) return TrajectoryPeak(*bigPeak_);
        const WideValue wide = WidePeak();
        return other > wide ? other : wide;
    }

private:
    std::uint64_t narrowPeak_ = 0;
    WideValue widePeak_;
    std::optional<BigValue> bigPeak_;
    std::int64_t steps_ = 0;
};
