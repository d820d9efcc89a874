/*
 * Estimates the width from font metrics alone, with no window needed.
 */
#include "platform/vcl/qt/title_bar_width.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace {

constexpr int kFrameButtons = 4;
constexpr int kTextMargins = 2;
constexpr int kTitlePadding = 3;  // above and below the text

}  // namespace

int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int titleBarHeight = metrics.height() + 2 * kTitlePadding;
    // For metrics 20 high the bar is 26, so 6 * 26 = 156 pixels join the title's width.
    return metrics.horizontalAdvance(title) + (kFrameButtons + kTextMargins) * titleBarHeight;
}
