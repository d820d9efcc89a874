#include "plot/path_chart.h"
#include "plot/records_chart.h"
#include "plot/steps_chart.h"
#include "plot_test_files.h"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// What the charts draw, read back from Qt Charts' own objects after layout:
// the series' names and points, and each axis' kind, title and range. A
// chart that draws a point in the wrong place, on an axis that hides it,
// changes no picture's size and hardly its colours.

namespace {

struct Point {
    double x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

std::vector<Point> PointsOf(const QXYSeries& series) {
    std::vector<Point> points;
    for (const QPointF& point : series.points()) points.push_back({point.x(), point.y()});
    return points;
}

std::vector<std::string> NamesOf(const QChart& chart) {
    std::vector<std::string> names;
    for (const QAbstractSeries* series : chart.series()) names.push_back(series->name().toStdString());
    return names;
}

template <class Series>
const Series& SeriesAt(const QChart& chart, qsizetype index) {
    const auto* series = qobject_cast<const Series*>(chart.series().at(index));
    if (series == nullptr) throw std::runtime_error("series " + std::to_string(index) + " is of another type");
    return *series;
}

// An axis as its reader sees it. The category axes are log scales drawn in
// log10, a label at each round value.
struct AxisSeen {
    QAbstractAxis::AxisType type;
    std::string title;
    double min, max;
};

AxisSeen AxisOf(const QChart& chart, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    if (axes.size() != 1) throw std::runtime_error("not one axis on a side: " + std::to_string(axes.size()));
    const auto* values = qobject_cast<const QValueAxis*>(axes.front());  // a QCategoryAxis is one too
    if (values == nullptr) throw std::runtime_error("an axis neither of values nor of categories");
    return {values->type(), values->titleText().toStdString(), values->min(), values->max()};
}

// Every label of a log axis sits at log10 of the value it reads.
void ExpectLabelsAtTheirValues(const QChart& chart, Qt::Orientation orientation) {
    auto* axis = qobject_cast<QCategoryAxis*>(chart.axes(orientation).front());
    ASSERT_NE(axis, nullptr);
    ASSERT_GE(axis->count(), 2);
    for (const QString& label : axis->categoriesLabels()) {
        EXPECT_DOUBLE_EQ(axis->endValue(label), std::log10(label.toDouble())) << label.toStdString();
    }
}

// Every point of every series lies within its chart's axes.
void ExpectEveryPointShown(const QChart& chart) {
    const AxisSeen x = AxisOf(chart, Qt::Horizontal);
    const AxisSeen y = AxisOf(chart, Qt::Vertical);
    for (const QAbstractSeries* series : chart.series()) {
        const auto* xy = qobject_cast<const QXYSeries*>(series);
        const auto* area = qobject_cast<const QAreaSeries*>(series);
        const QXYSeries* upper = area ? area->upperSeries() : nullptr;
        const QXYSeries* lower = area ? area->lowerSeries() : nullptr;
        for (const QXYSeries* line : {xy, upper, lower}) {
            if (line == nullptr) continue;
            for (const Point point : PointsOf(*line)) {
                EXPECT_TRUE(x.min <= point.x && point.x <= x.max && y.min <= point.y && point.y <= y.max)
                    << series->name().toStdString() << ": (" << point.x << ", " << point.y << ") off "
                    << x.min << " .. " << x.max << " by " << y.min << " .. " << y.max;
            }
        }
    }
}

// n 1 .. 8 with their steps (0, 1, 7, 2, 5, 8, 16, 3) on four bins each way:
// cells of 2 n by 8 steps, n 1-2 and 3-4 two numbers in steps 0-7, n 5-6 and
// 7-8 one there and one higher up.
StepsDensity SmallTable() {
    StepsDensity density(4, 4, 4);
    for (std::uint64_t n = 1; n <= 8; ++n) {
        density.Add(static_cast<double>(n), std::to_string(n), TrajectoryOf(n).values.size() - 1);
    }
    return density;
}

TEST(StepsChart, EachCellAtItsCentreInTheShadeOfItsCount) {
    const Picture picture = StepsPicture(SmallTable(), "steps");
    ASSERT_EQ(picture.charts.size(), 2u);
    const QChart& cloud = *picture.charts[0];
    EXPECT_EQ(cloud.title().toStdString(), "numbers in a cell of 2 n by 8 steps");
    ASSERT_EQ(NamesOf(cloud), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(PointsOf(SeriesAt<QScatterSeries>(cloud, 0)), (std::vector<Point>{{6, 4}, {8, 4}, {6, 12}, {8, 20}}));
    EXPECT_EQ(PointsOf(SeriesAt<QScatterSeries>(cloud, 1)), (std::vector<Point>{{2, 4}, {4, 4}}));
    const AxisSeen n = AxisOf(cloud, Qt::Horizontal);
    const AxisSeen steps = AxisOf(cloud, Qt::Vertical);
    EXPECT_EQ(n.type, QAbstractAxis::AxisTypeValue);
    EXPECT_EQ(n.title, "n");
    EXPECT_EQ(steps.type, QAbstractAxis::AxisTypeValue);
    EXPECT_EQ(steps.title, "steps to 1");
    ExpectEveryPointShown(cloud);
}

// The cells are squares as large as a cell's larger side, so that no seam
// shows between neighbours, and they stay whole within the plot area.
TEST(StepsChart, CellsMeetAndStayWithinThePlotArea) {
    const Picture picture = StepsPicture(SmallTable(), "steps");
    QChart& cloud = *picture.charts[0];
    const QRectF area = cloud.plotArea();
    for (QAbstractSeries* series : cloud.series()) {
        const auto& shade = *qobject_cast<QScatterSeries*>(series);
        const double half = shade.markerSize() / 2;
        const QPointF across = cloud.mapToPosition({4, 4}, series) - cloud.mapToPosition({2, 4}, series);
        const QPointF up = cloud.mapToPosition({2, 4}, series) - cloud.mapToPosition({2, 12}, series);
        EXPECT_GE(shade.markerSize(), across.x());
        EXPECT_GE(shade.markerSize(), up.y());
        for (const QPointF& cell : shade.points()) {
            const QPointF centre = cloud.mapToPosition(cell, series);
            EXPECT_TRUE(area.contains(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half)))
                << "the cell at (" << cell.x() << ", " << cell.y() << ") reaches out of the plot area";
        }
    }
}

// The histogram beside the cloud: a staircase of the counts per bin of 8
// steps (6 numbers in 0-7, one in 8-15, one in 16-23), on the cloud's steps.
TEST(StepsChart, TheHistogramCountsEachStepsBinOnTheCloudsSteps) {
    const Picture picture = StepsPicture(SmallTable(), "steps");
    const QChart& histogram = *picture.charts[1];
    ASSERT_EQ(NamesOf(histogram), (std::vector<std::string>{"of the 8 numbers"}));
    const auto& stairs = SeriesAt<QAreaSeries>(histogram, 0);
    EXPECT_EQ(PointsOf(*stairs.upperSeries()),
              (std::vector<Point>{{6, 0}, {6, 8}, {1, 8}, {1, 16}, {1, 16}, {1, 24}}));
    EXPECT_EQ(PointsOf(*stairs.lowerSeries()), (std::vector<Point>{{0, 0}, {0, 24}}));
    const AxisSeen counts = AxisOf(histogram, Qt::Horizontal);
    EXPECT_EQ(counts.title, "numbers");
    EXPECT_EQ(counts.min, 0);
    EXPECT_LT(counts.max, 7);
    const AxisSeen steps = AxisOf(histogram, Qt::Vertical);
    const AxisSeen cloudSteps = AxisOf(*picture.charts[0], Qt::Vertical);
    EXPECT_EQ(steps.title, "steps to 1");
    EXPECT_EQ(steps.min, cloudSteps.min);
    EXPECT_EQ(steps.max, cloudSteps.max);
    ExpectEveryPointShown(histogram);
}

RecordSeries Records(std::string kind, std::vector<double> n, std::vector<double> value) {
    const std::string largest = std::to_string(static_cast<std::uint64_t>(n.back()));
    return {std::move(kind), std::move(n), std::move(value), largest};
}

// The records up to 27 of each kind.
const std::vector<RecordSeries> kRecordsTo27 = {
    Records("steps", {1, 2, 3, 6, 7, 9, 18, 25, 27}, {0, 1, 7, 8, 16, 19, 20, 23, 111}),
    Records("peak", {1, 2, 3, 7, 15, 27}, {1, 2, 16, 52, 160, 9232}),
    Records("glide", {2, 3, 7, 27}, {1, 6, 11, 96}),
};

std::vector<Point> LogPoints(const RecordSeries& records, bool logValues) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < records.n.size(); ++i) {
        points.push_back({std::log10(records.n[i]), logValues ? std::log10(records.value[i]) : records.value[i]});
    }
    return points;
}

// Steps and glides against log n, each kind on a chart of its own.
TEST(RecordsChart, StepsAndGlidesAgainstLogN) {
    const Picture picture = RecordsPicture(kRecordsTo27, "records");
    ASSERT_EQ(picture.charts.size(), 3u);
    struct Case {
        std::size_t chart;
        std::string title, series, valueTitle;
    };
    const Case cases[] = {
        {0, "9 steps records", "steps records", "steps to 1"},
        {2, "4 glide records", "glide records", "glide"},
    };
    for (const Case& kind : cases) {
        SCOPED_TRACE(kind.title);
        const QChart& chart = *picture.charts[kind.chart];
        EXPECT_EQ(chart.title().toStdString(), kind.title);
        ASSERT_EQ(NamesOf(chart), (std::vector<std::string>{kind.series}));
        EXPECT_EQ(PointsOf(SeriesAt<QScatterSeries>(chart, 0)), LogPoints(kRecordsTo27[kind.chart], false));
        const AxisSeen n = AxisOf(chart, Qt::Horizontal);
        EXPECT_EQ(n.type, QAbstractAxis::AxisTypeCategory);
        EXPECT_EQ(n.title, "n");
        ExpectLabelsAtTheirValues(chart, Qt::Horizontal);
        const AxisSeen values = AxisOf(chart, Qt::Vertical);
        EXPECT_EQ(values.type, QAbstractAxis::AxisTypeValue);
        EXPECT_EQ(values.title, kind.valueTitle);
        ExpectEveryPointShown(chart);
    }
}

// Peaks against n on log-log axes, beside the line n^2 over the records' n.
TEST(RecordsChart, PeaksOnLogLogAxesBesideNSquared) {
    const Picture picture = RecordsPicture(kRecordsTo27, "records");
    const QChart& chart = *picture.charts[1];
    EXPECT_EQ(chart.title().toStdString(), "6 peak records");
    ASSERT_EQ(NamesOf(chart), (std::vector<std::string>{"n\u00b2", "peak records"}));
    const std::vector<Point> square = PointsOf(SeriesAt<QXYSeries>(chart, 0));
    ASSERT_GE(square.size(), 2u);
    EXPECT_EQ(square.front(), (Point{0, 0}));
    EXPECT_DOUBLE_EQ(square.back().x, std::log10(27));
    for (const Point point : square) EXPECT_DOUBLE_EQ(point.y, 2 * point.x);
    EXPECT_EQ(PointsOf(SeriesAt<QScatterSeries>(chart, 1)), LogPoints(kRecordsTo27[1], true));
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        EXPECT_EQ(AxisOf(chart, orientation).type, QAbstractAxis::AxisTypeCategory);
        ExpectLabelsAtTheirValues(chart, orientation);
    }
    EXPECT_EQ(AxisOf(chart, Qt::Vertical).title, "peak");
    ExpectEveryPointShown(chart);
}

PathValues PathOf(std::uint64_t start) {
    const Trajectory trajectory = TrajectoryOf(start);
    PathValues path{{}, std::to_string(start), std::to_string(trajectory.Peak()), 0};
    for (std::size_t step = 0; step < trajectory.values.size(); ++step) {
        path.log2Values.push_back(std::log2(static_cast<double>(trajectory.values[step])));
        if (trajectory.values[step] == trajectory.Peak() && path.peakStep == 0) path.peakStep = step;
    }
    return path;
}

// log2 of each value against its step, the peak marked, on axes from 0 to the
// last step and to a whole log2 above the peak.
TEST(PathChart, EveryValueAtItsStepAndThePeakMarked) {
    struct Case {
        std::uint64_t start;
        std::string peakName;
        double lastStep, top;
    };
    const Case cases[] = {
        {27, "peak 9,232 at step 77", 111, 14},
        {1, "peak 1 at step 0", 1, 1},  // no steps: the axes still span one
    };
    for (const Case& drawn : cases) {
        SCOPED_TRACE(drawn.start);
        const PathValues path = PathOf(drawn.start);
        const Picture picture = PathPicture(path, "path");
        ASSERT_EQ(picture.charts.size(), 1u);
        const QChart& chart = *picture.charts[0];
        ASSERT_EQ(NamesOf(chart), (std::vector<std::string>{"log2 of the value", drawn.peakName}));
        std::vector<Point> values;
        for (std::size_t step = 0; step < path.log2Values.size(); ++step) {
            values.push_back({static_cast<double>(step), path.log2Values[step]});
        }
        EXPECT_EQ(PointsOf(SeriesAt<QXYSeries>(chart, 0)), values);
        EXPECT_EQ(PointsOf(SeriesAt<QScatterSeries>(chart, 1)), (std::vector<Point>{values[path.peakStep]}));
        const AxisSeen steps = AxisOf(chart, Qt::Horizontal);
        const AxisSeen log2 = AxisOf(chart, Qt::Vertical);
        EXPECT_EQ(steps.title, "step");
        EXPECT_EQ(steps.min, 0);
        EXPECT_EQ(steps.max, drawn.lastStep);
        EXPECT_EQ(log2.title, "log2 of the value");
        EXPECT_EQ(log2.type, QAbstractAxis::AxisTypeValue);
        EXPECT_EQ(log2.min, 0);
        EXPECT_EQ(log2.max, drawn.top);
    }
}

}  // namespace

// Charts are widgets of a scene: they need an application, and no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
