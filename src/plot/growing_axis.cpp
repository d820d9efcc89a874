#include "plot/growing_axis.h"

int GrowingAxis::Direction(double value) const noexcept {
    if (value < low_) return -1;
    return value >= low_ + bins_ * width_ ? 1 : 0;
}

void GrowingAxis::Double(int direction) noexcept {
    if (direction < 0) low_ -= bins_ * width_;
    width_ *= 2;
}

int GrowingAxis::Bin(double value) const noexcept {
    const int bin = static_cast<int>((value - low_) / width_);
    // Rounding at the top edge of a wide bin must not step outside the axis.
    return bin < bins_ ? bin : bins_ - 1;
}
