#include "plot/records_chart.h"

#include "plot/decimal_text.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChartWidth = 620;
constexpr int kChartHeight = 560;

// Labels fall on powers of ten, a label every few decades where the values
// span many, so that each has the room to be read. No minor ticks: Qt places
// them evenly in value, not in log, where they would crowd each label's top.
QLogValueAxis* NewLogAxis(const QString& title, double low, double high) {
    constexpr double kMostLabels = 6;
    const double lowDecade = std::floor(std::log10(low));
    const double decades = std::max(1.0, std::ceil(std::log10(high)) - lowDecade);
    const double decadesALabel = std::ceil(decades / kMostLabels);
    const double first = std::floor(lowDecade / decadesALabel) * decadesALabel;
    const double last = first + std::ceil((std::ceil(std::log10(high)) - first) / decadesALabel) * decadesALabel;
    auto* axis = new QLogValueAxis;
    axis->setTitleText(title);
    axis->setBase(std::pow(10, decadesALabel));
    axis->setLabelFormat("%.0e");
    axis->setRange(std::pow(10, first), std::pow(10, std::max(last, first + decadesALabel)));
    axis->setMinorTickCount(0);
    return axis;
}

QScatterSeries* RecordPoints(const RecordSeries& records) {
    auto* points = new QScatterSeries;
    points->setName(QString::fromStdString(records.kind + " records"));
    points->setMarkerSize(7);
    points->setColor(QColor(0x2a788e));
    points->setBorderColor(Qt::transparent);
    for (std::size_t i = 0; i < records.n.size(); ++i) points->append(records.n[i], records.value[i]);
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
        line->append(n, n * n);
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
    auto* values = NewValueAxis(records.kind == "glide" ? "glide" : "steps to 1", 0, std::max(1.0, *highValue * 1.05));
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
