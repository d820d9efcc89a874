#pragma once

#include <QGraphicsScene>
#include <QRectF>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

class QChart;
class QAbstractAxis;
class QAbstractSeries;
class QValueAxis;
class QString;

// A picture being composed: charts placed on a scene of a fixed size, which
// owns them. `charts` names them in the order they were added, so that what
// a chart draws can be read back, not only the pixels it leaves.
struct Picture {
    std::unique_ptr<QGraphicsScene> scene;
    QSize size;
    std::vector<QChart*> charts;
};

// A scene of `size`, white, with `title` above everything (also the SVG's title).
Picture NewPicture(QSize size, const std::string& title);

// A chart placed at `frame` on the picture's scene, in the house style:
// numbers written with digit groups, no animation, a light theme.
QChart* AddChart(Picture& picture, QRectF frame, const std::string& title);

// Adds `series` to the chart on the two axes.
void Plot(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);

// A linear axis from `low` to `high` exactly, digits grouped, about `ticks`
// ticks on round numbers within.
QValueAxis* NewValueAxis(const QString& title, double low, double high, int ticks = 5);

// Lays out every chart now, so that plot areas and axes are final before
// anything is measured or rendered.
void LayOut(Picture& picture);
