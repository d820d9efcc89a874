#pragma once

#include "plot/growing_axis.h"

#include <cstdint>
#include <string>
#include <vector>

// A table's numbers binned as they are read: how many numbers fall in each
// cell of n against steps, and how many take each number of steps. Its memory
// is fixed at construction, whatever the number of lines.
class StepsDensity {
public:
    StepsDensity(int nBins, int stepsBins, int histogramBins);

    // `nText` is n as the file writes it, kept for the smallest and largest n.
    void Add(double n, std::string_view nText, std::uint64_t steps);

    const GrowingAxis& NAxis() const noexcept { return nAxis_; }
    const GrowingAxis& StepsAxis() const noexcept { return stepsAxis_; }
    const GrowingAxis& HistogramAxis() const noexcept { return histogramAxis_; }
    std::uint64_t Cell(int nBin, int stepsBin) const noexcept {
        return cells_[static_cast<std::size_t>(stepsBin) * nAxis_.Bins() + nBin];
    }
    std::uint64_t Histogram(int bin) const noexcept { return histogram_[static_cast<std::size_t>(bin)]; }

    std::uint64_t Numbers() const noexcept { return numbers_; }
    double SmallestN() const noexcept { return smallestN_; }
    double LargestN() const noexcept { return largestN_; }
    const std::string& SmallestNText() const noexcept { return smallestNText_; }
    const std::string& LargestNText() const noexcept { return largestNText_; }
    std::uint64_t FewestSteps() const noexcept { return fewestSteps_; }
    std::uint64_t MostSteps() const noexcept { return mostSteps_; }

private:
    void CoverN(double n);
    void CoverSteps(double steps);
    void CoverHistogram(double steps);

    GrowingAxis nAxis_;
    GrowingAxis stepsAxis_;
    GrowingAxis histogramAxis_;
    std::vector<std::uint64_t> cells_;  // row by row, a row per steps bin
    std::vector<std::uint64_t> histogram_;
    std::uint64_t numbers_ = 0;
    double smallestN_ = 0;
    double largestN_ = 0;
    std::string smallestNText_;
    std::string largestNText_;
    std::uint64_t fewestSteps_ = 0;
    std::uint64_t mostSteps_ = 0;
};
