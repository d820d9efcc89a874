#include "plot/steps_chart.h"

#include "plot/axis_ranges.h"
#include "plot/decimal_text.h"
#include "plot/density_levels.h"

#include <QAreaSeries>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr QSize kPictureSize(1400, 800);
constexpr QRectF kDensityFrame(0, 0, 1040, 756);
constexpr QRectF kHistogramFrame(1040, 0, 360, 756);
// The plot area the frame leaves after axes, titles and legend, about: what
// the cells' shape is judged by before the layout is done.
constexpr QSizeF kDensityPlotGuess(920, 580);
// The steps are labelled more finely than n: their labels are short, and the
// top one must lie close above the most steps.
constexpr int kStepsTicks = 8;

// From few numbers in a cell to many: light to dark, readable in grey too.
constexpr std::array<QRgb, 6> kShades{0xfde725, 0x7ad151, 0x22a884, 0x2a788e, 0x414487, 0x440154};

// The cells of the density that hold numbers, `merge` bins of each axis to a
// cell, so that cells come out about square on the picture.
struct Cells {
    int nFirst = 0, nLast = 0, stepsFirst = 0, stepsLast = 0;  // bins, inclusive
    int nMerge = 1, stepsMerge = 1;
    std::vector<std::uint64_t> counts;          // row by row
    int Columns() const { return (nLast - nFirst) / nMerge + 1; }
    int Rows() const { return (stepsLast - stepsFirst) / stepsMerge + 1; }
};

Cells UsedCells(const StepsDensity& density) {
    Cells cells;
    cells.nFirst = density.NAxis().Bin(density.SmallestN());
    cells.nLast = density.NAxis().Bin(density.LargestN());
    cells.stepsFirst = density.StepsAxis().Bin(static_cast<double>(density.FewestSteps()));
    cells.stepsLast = density.StepsAxis().Bin(static_cast<double>(density.MostSteps()));
    const double cellWidth = kDensityPlotGuess.width() / (cells.nLast - cells.nFirst + 1);
    const double cellHeight = kDensityPlotGuess.height() / (cells.stepsLast - cells.stepsFirst + 1);
    if (cellWidth > cellHeight) {
        cells.stepsMerge = std::max(1, static_cast<int>(std::lround(cellWidth / cellHeight)));
    } else {
        cells.nMerge = std::max(1, static_cast<int>(std::lround(cellHeight / cellWidth)));
    }
    cells.counts.assign(static_cast<std::size_t>(cells.Columns()) * static_cast<std::size_t>(cells.Rows()), 0);
    for (int row = cells.stepsFirst; row <= cells.stepsLast; ++row) {
        for (int column = cells.nFirst; column <= cells.nLast; ++column) {
            const auto cell = static_cast<std::size_t>((row - cells.stepsFirst) / cells.stepsMerge) *
                                  static_cast<std::size_t>(cells.Columns()) +
                              static_cast<std::size_t>((column - cells.nFirst) / cells.nMerge);
            cells.counts[cell] += density.Cell(column, row);
        }
    }
    return cells;
}

// Cells are drawn as squares as large as their larger side, so that no seam
// shows between them: a cell may reach past its bins by up to one square,
// so the axes leave that much room beyond the outermost cells.
double MarkerSize(double cellWidth, double cellHeight) {
    return std::max(cellWidth, cellHeight) + 0.5;
}

struct CloudRanges {
    AxisRange n;
    AxisRange steps;
};

CloudRanges RangesOf(const Cells& cells, const StepsDensity& density) {
    const GrowingAxis& nAxis = density.NAxis();
    const GrowingAxis& stepsAxis = density.StepsAxis();
    const double nLow = nAxis.BinLow(cells.nFirst);
    const double nHigh = nAxis.BinLow(cells.nFirst + cells.Columns() * cells.nMerge);
    const double stepsLow = stepsAxis.BinLow(cells.stepsFirst);
    const double stepsHigh = stepsAxis.BinLow(cells.stepsFirst + cells.Rows() * cells.stepsMerge);
    const double marker = MarkerSize(kDensityPlotGuess.width() / cells.Columns(),
                                     kDensityPlotGuess.height() / cells.Rows());
    const double nMargin = marker * (nHigh - nLow) / kDensityPlotGuess.width();
    const double stepsMargin = marker * (stepsHigh - stepsLow) / kDensityPlotGuess.height();
    // n ends where the numbers end; the steps reach on to a labelled tick.
    return {{nLow - nMargin, nHigh + nMargin}, RangeToTickAbove(stepsLow, stepsHigh, stepsMargin, kStepsTicks)};
}

QString LevelName(const DensityLevel& level) {
    const std::string low = GroupedDigits(std::to_string(level.low));
    if (level.low == level.high) return QString::fromStdString(low);
    return QString::fromStdString(low + " to " + GroupedDigits(std::to_string(level.high)));
}

// One scatter series a shade, a square marker a cell, darker shades drawn last.
std::vector<QScatterSeries*> ShadedCells(const Cells& cells, const StepsDensity& density) {
    const std::uint64_t most = *std::max_element(cells.counts.begin(), cells.counts.end());
    const std::vector<DensityLevel> levels = DensityLevels(most, static_cast<int>(kShades.size()));
    std::vector<QScatterSeries*> series;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        auto* shade = new QScatterSeries;
        shade->setName(LevelName(levels[level]));
        shade->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        shade->setColor(QColor(kShades[level * kShades.size() / levels.size()]));
        shade->setBorderColor(Qt::transparent);
        series.push_back(shade);
    }
    const GrowingAxis& nAxis = density.NAxis();
    const GrowingAxis& stepsAxis = density.StepsAxis();
    QList<QList<QPointF>> points(static_cast<qsizetype>(levels.size()));
    for (int row = 0; row < cells.Rows(); ++row) {
        for (int column = 0; column < cells.Columns(); ++column) {
            const std::uint64_t count = cells.counts[static_cast<std::size_t>(row * cells.Columns() + column)];
            if (count == 0) continue;
            const double n = nAxis.BinLow(cells.nFirst + column * cells.nMerge) + nAxis.Width() * cells.nMerge / 2;
            const double steps =
                stepsAxis.BinLow(cells.stepsFirst + row * cells.stepsMerge) + stepsAxis.Width() * cells.stepsMerge / 2;
            points[LevelOf(levels, count)].append(QPointF(n, steps));
        }
    }
    for (std::size_t level = 0; level < levels.size(); ++level) series[level]->replace(points[static_cast<qsizetype>(level)]);
    return series;
}

// What a shade counts: "numbers in a cell of 4,096 n by 4 steps".
QString CellTitle(const Cells& cells, const StepsDensity& density) {
    const auto across = static_cast<std::uint64_t>(density.NAxis().Width()) * static_cast<std::uint64_t>(cells.nMerge);
    const auto up = static_cast<std::uint64_t>(density.StepsAxis().Width()) * static_cast<std::uint64_t>(cells.stepsMerge);
    return QString::fromStdString("numbers in a cell of " + GroupedDigits(std::to_string(across)) + " n by " +
                                  GroupedDigits(std::to_string(up)) + (up == 1 ? " step" : " steps"));
}

// The histogram as a filled staircase, its counts across and the steps up.
QAreaSeries* HistogramStairs(const StepsDensity& density, std::uint64_t& most) {
    const GrowingAxis& axis = density.HistogramAxis();
    // The area series draws its two lines but does not own them: they are its children.
    auto* area = new QAreaSeries;
    auto* stairs = new QLineSeries(area);
    auto* base = new QLineSeries(area);
    most = 0;
    const int first = axis.Bin(static_cast<double>(density.FewestSteps()));
    const int last = axis.Bin(static_cast<double>(density.MostSteps()));
    for (int bin = first; bin <= last; ++bin) {
        const std::uint64_t count = density.Histogram(bin);
        most = std::max(most, count);
        stairs->append(static_cast<double>(count), axis.BinLow(bin));
        stairs->append(static_cast<double>(count), axis.BinLow(bin + 1));
    }
    base->append(0, axis.BinLow(first));
    base->append(0, axis.BinLow(last + 1));
    area->setUpperSeries(stairs);
    area->setLowerSeries(base);
    area->setName(QString::fromStdString("of the " + GroupedDigits(std::to_string(density.Numbers())) + " numbers"));
    area->setColor(QColor(0x2a788e));
    area->setBorderColor(QColor(0x2a788e));
    return area;
}

}  // namespace

std::string StepsTitle(const StepsDensity& density) {
    return "Steps to 1 of the numbers " + ReadableDecimal(density.SmallestNText()) + " .. " +
           ReadableDecimal(density.LargestNText());
}

Picture StepsPicture(const StepsDensity& density, const std::string& title) {
    Picture picture = NewPicture(kPictureSize, title);
    const Cells cells = UsedCells(density);
    const GrowingAxis& nAxis = density.NAxis();
    const GrowingAxis& stepsAxis = density.StepsAxis();
    const CloudRanges ranges = RangesOf(cells, density);

    QChart* cloud = AddChart(picture, kDensityFrame, CellTitle(cells, density).toStdString());
    cloud->legend()->setAlignment(Qt::AlignTop);
    auto* nValues = NewValueAxis("n", ranges.n.low, ranges.n.high);
    auto* steps = NewValueAxis("steps to 1", ranges.steps.low, ranges.steps.high, kStepsTicks);
    const std::vector<QScatterSeries*> shades = ShadedCells(cells, density);
    for (QScatterSeries* shade : shades) Plot(*cloud, shade, nValues, steps);

    // A title and a legend of one line each, as the cloud's: the two plot
    // areas then lie level, and so do their steps.
    QChart* histogram = AddChart(picture, kHistogramFrame, "numbers per step count");
    histogram->legend()->setAlignment(Qt::AlignTop);
    std::uint64_t most = 0;
    QAreaSeries* stairs = HistogramStairs(density, most);
    auto* counts = NewValueAxis("numbers", 0, static_cast<double>(most) * 1.05, 2);
    Plot(*histogram, stairs, counts, NewValueAxis("steps to 1", steps->min(), steps->max(), kStepsTicks));

    LayOut(picture);
    const QRectF area = cloud->plotArea();
    const double cellWidth = area.width() * nAxis.Width() * cells.nMerge / (nValues->max() - nValues->min());
    const double cellHeight = area.height() * stepsAxis.Width() * cells.stepsMerge / (steps->max() - steps->min());
    for (QScatterSeries* shade : shades) shade->setMarkerSize(MarkerSize(cellWidth, cellHeight));
    return picture;
}
