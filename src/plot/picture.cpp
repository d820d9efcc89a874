#include "plot/picture.h"

#include <QChart>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLocale>

namespace {

constexpr int kTitleHeight = 44;

}  // namespace

Picture NewPicture(QSize size, const std::string& title) {
    Picture picture{std::make_unique<QGraphicsScene>(0, 0, size.width(), size.height()), size};
    picture.scene->setObjectName(QString::fromStdString(title));
    picture.scene->setBackgroundBrush(Qt::white);
    auto* heading = picture.scene->addSimpleText(QString::fromStdString(title));
    QFont font = heading->font();
    font.setPointSizeF(15);
    font.setBold(true);
    heading->setFont(font);
    heading->setPos((size.width() - heading->boundingRect().width()) / 2,
                    (kTitleHeight - heading->boundingRect().height()) / 2 + 4);
    return picture;
}

QChart* AddChart(Picture& picture, QRectF frame, const std::string& title) {
    auto* chart = new QChart;
    picture.scene->addItem(chart);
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
    chart.addSeries(series);
    if (!chart.axes(Qt::Horizontal).contains(x)) chart.addAxis(x, Qt::AlignBottom);
    if (!chart.axes(Qt::Vertical).contains(y)) chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void LayOut(Picture& picture) {
    for (QGraphicsItem* item : picture.scene->items()) {
        if (auto* chart = dynamic_cast<QChart*>(item)) chart->layout()->activate();
    }
}
