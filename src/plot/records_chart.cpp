#include "plot/records_chart.h"

#include "plot/axis_ranges.h"
#include "plot/decimal_text.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QCategoryAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChartWidth = 620;
constexpr int kChartHeight = 560;

// A log scale drawn in log10 of the values, so that its labelled ticks can
// fall where the data need them (1, 2 and 5 times a power of ten within a
// decade), where Qt's log axis labels only powers of its base. No minor
// ticks: evenly spaced in log, they would not fall on round values.
QCategoryAxis* NewLogAxis(const QString& title, double low, double high) {
    const LogAxis fitted = FittedLogAxis(low, high);
    auto* axis = new QCategoryAxis;
    axis->setTitleText(title);
    axis->setRange(fitted.lowLog10, fitted.highLog10);
    axis->setStartValue(fitted.lowLog10);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (std::size_t i = 0; i < fitted.ticks.size(); ++i) {
        axis->append(QString::fromStdString(fitted.labels[i]), std::log10(fitted.ticks[i]));
    }
    return axis;
}

// Peaks on a log scale, steps and glides as they are.
QScatterSeries* RecordPoints(const RecordSeries& records) {
    const bool logValues = records.kind == "peak";
    auto* points = new QScatterSeries;
    points->setName(QString::fromStdString(records.kind + " records"));
    points->setMarkerSize(7);
    points->setColor(QColor(0x2a788e));
    points->setBorderColor(Qt::transparent);
    for (std::size_t i = 0; i < records.n.size(); ++i) {
        points->append(std::log10(records.n[i]), logValues ? std::log10(records.value[i]) : records.value[i]);
    }
    return points;
}

// n^2 over the records' n: on log-log axes a straight line, drawn through
// enough points to stay one whatever the renderer makes of long segments.
QLineSeries* SquareLine(double low, double high) {
    auto* line = new QLineSeries;
    line->setName("n\u00b2");
    line->setPen(QPen(QColor(0xd62728), 1.5, Qt::DashLine));
    constexpr int kPoints = 64;
    for (int i = 0; i <= kPoints; ++i) {
        const double n = low * std::pow(high / low, static_cast<double>(i) / kPoints);
        line->append(std::log10(n), 2 * std::log10(n));
    }
    return line;
}

void DrawKind(QChart& chart, const RecordSeries& records) {
    const auto [lowN, highN] = std::minmax_element(records.n.begin(), records.n.end());
    const auto [lowValue, highValue] = std::minmax_element(records.value.begin(), records.value.end());
    auto* n = NewLogAxis("n", *lowN, *highN);
    if (records.kind == "peak") {
        auto* peaks = NewLogAxis("peak", std::min(*lowValue, *lowN * *lowN), std::max(*highValue, *highN * *highN));
        Plot(chart, SquareLine(*lowN, *highN), n, peaks);
        Plot(chart, RecordPoints(records), n, peaks);
        return;
    }
    const double margin = std::max(1.0, (*highValue - *lowValue) * 0.04);
    const AxisRange range = RangeToTickAbove(*lowValue, *highValue, margin, 5);
    auto* values = NewValueAxis(records.kind == "glide" ? "glide" : "steps to 1", range.low, range.high);
    Plot(chart, RecordPoints(records), n, values);
}

}  // namespace

std::string RecordsTitle(const std::vector<RecordSeries>& records) {
    std::string largest;
    double largestN = 0;
    for (const RecordSeries& kind : records) {
        if (kind.n.back() >= largestN) {
            largestN = kind.n.back();
            largest = kind.largestNText;
        }
    }
    return "Records of 3x+1, the last at n = " + ReadableDecimal(largest);
}

Picture RecordsPicture(const std::vector<RecordSeries>& records, const std::string& title) {
    const int kinds = static_cast<int>(records.size());
    Picture picture = NewPicture(QSize(kChartWidth * kinds, kChartHeight + 44), title);
    for (int kind = 0; kind < kinds; ++kind) {
        const RecordSeries& series = records[static_cast<std::size_t>(kind)];
        QChart* chart = AddChart(picture, QRectF(kind * kChartWidth, 0, kChartWidth, kChartHeight),
                                 std::to_string(series.n.size()) + " " + series.kind + " records");
        chart->legend()->setAlignment(Qt::AlignBottom);
        DrawKind(*chart, series);
    }
    LayOut(picture);
    return picture;
}
