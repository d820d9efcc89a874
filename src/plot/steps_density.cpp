#include "plot/steps_density.h"

namespace {

// Moves every bin of a doubling axis to its new place: bins merge pairwise.
template <class BinOf>
std::vector<std::uint64_t> Merged(const std::vector<std::uint64_t>& counts, std::size_t size,
                                  BinOf newIndex) {
    std::vector<std::uint64_t> merged(size, 0);
    for (std::size_t i = 0; i < counts.size(); ++i) merged[newIndex(i)] += counts[i];
    return merged;
}

}  // namespace

StepsDensity::StepsDensity(int nBins, int stepsBins, int histogramBins)
    : nAxis_(nBins, 1),
      stepsAxis_(stepsBins, 1),
      histogramAxis_(histogramBins, 1),
      cells_(static_cast<std::size_t>(nBins) * static_cast<std::size_t>(stepsBins), 0),
      histogram_(static_cast<std::size_t>(histogramBins), 0) {
    stepsAxis_.Start(0);
    histogramAxis_.Start(0);
}

void StepsDensity::CoverN(double n) {
    if (!nAxis_.Started()) nAxis_.Start(n);
    const auto columns = static_cast<std::size_t>(nAxis_.Bins());
    while (const int direction = nAxis_.Direction(n)) {
        cells_ = Merged(cells_, cells_.size(), [&](std::size_t i) {
            const std::size_t row = i / columns;
            return row * columns + static_cast<std::size_t>(nAxis_.NewBin(static_cast<int>(i % columns), direction));
        });
        nAxis_.Double(direction);
    }
}

void StepsDensity::CoverSteps(double steps) {
    const auto columns = static_cast<std::size_t>(nAxis_.Bins());
    while (const int direction = stepsAxis_.Direction(steps)) {
        cells_ = Merged(cells_, cells_.size(), [&](std::size_t i) {
            const auto row = static_cast<std::size_t>(stepsAxis_.NewBin(static_cast<int>(i / columns), direction));
            return row * columns + i % columns;
        });
        stepsAxis_.Double(direction);
    }
}

void StepsDensity::CoverHistogram(double steps) {
    while (const int direction = histogramAxis_.Direction(steps)) {
        histogram_ = Merged(histogram_, histogram_.size(), [&](std::size_t i) {
            return static_cast<std::size_t>(histogramAxis_.NewBin(static_cast<int>(i), direction));
        });
        histogramAxis_.Double(direction);
    }
}

void StepsDensity::Add(double n, std::string_view nText, std::uint64_t steps) {
    const auto stepsValue = static_cast<double>(steps);
    CoverN(n);
    CoverSteps(stepsValue);
    CoverHistogram(stepsValue);
    ++cells_[static_cast<std::size_t>(stepsAxis_.Bin(stepsValue)) * static_cast<std::size_t>(nAxis_.Bins()) +
             static_cast<std::size_t>(nAxis_.Bin(n))];
    ++histogram_[static_cast<std::size_t>(histogramAxis_.Bin(stepsValue))];
    if (numbers_ == 0 || n < smallestN_) {
        smallestN_ = n;
        smallestNText_ = nText;
    }
    if (numbers_ == 0 || n > largestN_) {
        largestN_ = n;
        largestNText_ = nText;
    }
    if (numbers_ == 0 || steps < fewestSteps_) fewestSteps_ = steps;
    if (numbers_ == 0 || steps > mostSteps_) mostSteps_ = steps;
    ++numbers_;
}
