/*
 * Turns the values of a path into a line chart with its highest value marked, and into the
 * sentence that can serve as its title. Both functions read the same PathValues and need at least
 * one value in it. The index of a value is its step, with the starting number at step 0, so line,
 * marker and axis agree without conversion.
 */
#include "plot/path_chart.h"

#include "plot/decimal_text.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize kPictureSize(1100, 640);

}  // namespace

std::string PathTitle(const PathValues& path) {
    // The start is not a step: 112 values make 111 steps.
    return "The path of " + ReadableDecimal(path.startText) + ": " +
           GroupedDigits(std::to_string(path.log2Values.size() - 1)) + " steps to 1, peak " +
           ReadableDecimal(path.peakText) + " at step " + GroupedDigits(std::to_string(path.peakStep));
}

Picture PathPicture(const PathValues& path, const std::string& title) {
    Picture picture = NewPicture(kPictureSize, title);
    QChart* chart = AddChart(picture, QRectF(0, 0, kPictureSize.width(), kPictureSize.height() - 44), "");
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* values = new QLineSeries;
    values->setName("log2 of the value");
    values->setPen(QPen(QColor(0x2a788e), 1.5));
    for (std::size_t step = 0; step < path.log2Values.size(); ++step) {
        values->append(static_cast<double>(step), path.log2Values[step]);
    }
    auto* peak = new QScatterSeries;
    peak->setName(QString::fromStdString("peak " + ReadableDecimal(path.peakText) + " at step " +
                                         GroupedDigits(std::to_string(path.peakStep))));
    peak->setColor(QColor(0xd62728));
    peak->setMarkerSize(11);
    peak->append(static_cast<double>(path.peakStep), path.log2Values[path.peakStep]);

    // A path of one value has no steps; the floor of 1 keeps the axis from having zero length.
    auto* steps = NewValueAxis("step", 0, static_cast<double>(std::max<std::size_t>(path.log2Values.size() - 1, 1)));
    const double highest = *std::max_element(path.log2Values.begin(), path.log2Values.end());
    // Leaves 5% above the peak and rounds up: 9,232 has log2 13.17, which gives 13.83 and then 14.
    auto* log2 = NewValueAxis("log2 of the value", 0, std::max(1.0, std::ceil(highest * 1.05)));
    Plot(*chart, values, steps, log2);
    Plot(*chart, peak, steps, log2);
    LayOut(picture);
    return picture;
}
