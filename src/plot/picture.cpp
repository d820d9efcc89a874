/*
 * Composes a titled scene with charts on it. NewPicture comes first, since AddChart places its
 * chart on that scene; Plot then fills a chart, and LayOut comes last, once all series and axes
 * are in place. The scene owns the charts, so the pointers in the picture are valid only as long
 * as the scene.
 */
#include "plot/picture.h"

#include "plot/axis_ranges.h"
#include "plot/picture_title.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTitleHeight = 44;

}  // namespace

Picture NewPicture(QSize size, const std::string& title) {
    Picture picture{std::make_unique<QGraphicsScene>(0, 0, size.width(), size.height()), size, {}};
    picture.scene->setObjectName(QString::fromStdString(title));
    picture.scene->setBackgroundBrush(Qt::white);
    AddTitle(*picture.scene, size.width(), kTitleHeight, QString::fromStdString(title));
    return picture;
}

QChart* AddChart(Picture& picture, QRectF frame, const std::string& title) {
    auto* chart = new QChart;
    picture.scene->addItem(chart);
    picture.charts.push_back(chart);
    // Frames are measured from below the title band: a frame at y = 0 lands at y = 44, so the
    // scene must be 44 taller than its charts.
    chart->setGeometry(frame.translated(0, kTitleHeight));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    chart->setTitle(QString::fromStdString(title));
    return chart;
}

void Plot(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    // Qt attaches an axis only to a series already in the same chart, so both are added first.
    // Series that share axes pass the same pointers, and the axes are added just once.
    chart.addSeries(series);
    if (!chart.axes(Qt::Horizontal).contains(x)) chart.addAxis(x, Qt::AlignBottom);
    if (!chart.axes(Qt::Vertical).contains(y)) chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void LayOut(Picture& picture) {
    for (QChart* chart : picture.charts) chart->layout()->activate();
}

QValueAxis* NewValueAxis(const QString& title, double low, double high, int ticks) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->setLabelFormat("%.0f");
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    // Labels have no decimals, so ticks closer than 1 would repeat them: an interval of 0.2 would
    // print 0, 0, 0, 1, 1, 1.
    axis->setTickInterval(std::max(1.0, TickInterval(high - low, ticks)));
    return axis;
}

