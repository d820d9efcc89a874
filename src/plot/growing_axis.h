#pragma once

// An axis cut into a fixed number of equal bins that doubles its bin width
// whenever a value falls outside it, so that a file of any length is binned
// in one pass in bounded memory. The first value decides where it starts;
// it grows towards larger values, or towards smaller ones for a value below
// its start.
class GrowingAxis {
public:
    // `bins` bins of `width` from the first value Place is given.
    GrowingAxis(int bins, double width) noexcept : bins_(bins), width_(width) {}

    // Where the axis must double before `value` has a bin: 0 when it has one
    // already, else +1 (grow upwards) or -1 (grow downwards). Only after Start.
    int Direction(double value) const noexcept;
    // Doubles the bin width, growing in `direction`; old bin i lands in
    // NewBin(i, direction).
    void Double(int direction) noexcept;
    int NewBin(int oldBin, int direction) const noexcept {
        return direction > 0 ? oldBin / 2 : (oldBin + bins_) / 2;
    }
    void Start(double first) noexcept {
        low_ = first;
        started_ = true;
    }
    bool Started() const noexcept { return started_; }

    int Bin(double value) const noexcept;
    int Bins() const noexcept { return bins_; }
    double Low() const noexcept { return low_; }
    double Width() const noexcept { return width_; }
    double BinLow(int bin) const noexcept { return low_ + bin * width_; }

private:
    int bins_;
    double width_;
    double low_ = 0;
    bool started_ = false;
};
