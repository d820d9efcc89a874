#include "plot/picture_title.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>

namespace {

constexpr double kLargestPoints = 15;
constexpr double kSmallestPoints = 8;
// Room left at each side: an SVG viewer sets the text in its own fonts,
// which may run a little wider than Qt measured.
constexpr double kSideMargin = 24;

// A word too wide for a line (a long number) in pieces that each fit,
// broken between characters.
QStringList Pieces(const QString& word, const QFontMetricsF& metrics, double width) {
    QStringList pieces;
    QString piece;
    for (const QChar character : word) {
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + character) > width) {
            pieces.append(piece);
            piece.clear();
        }
        piece += character;
    }
    pieces.append(piece);
    return pieces;
}

// The words on lines no wider than `width`, each as full as it goes.
QStringList Wrapped(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        for (const QString& piece : Pieces(word, metrics, width)) {
            const QString longer = line.isEmpty() ? piece : line + ' ' + piece;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines.append(line);
                line = piece;
            } else {
                line = longer;
            }
        }
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

double Widest(const QStringList& lines, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// How much the lines must shrink to fit the room: 1 when they fit as they are.
double ShrinkToFit(const QStringList& lines, const QFontMetricsF& metrics, QSizeF room) {
    const double height = static_cast<double>(lines.size()) * metrics.lineSpacing();
    return std::min({1.0, room.width() / std::max(1.0, Widest(lines, metrics)), room.height() / std::max(1.0, height)});
}

}  // namespace

void AddTitle(QGraphicsScene& scene, int width, int height, const QString& title) {
    const QSizeF room(width - 2 * kSideMargin, height);
    QFont font = QGuiApplication::font();
    font.setBold(true);
    QStringList lines;
    double scale = 0;
    for (double points = kLargestPoints; points >= kSmallestPoints && scale < 1; --points) {
        font.setPointSizeF(points);
        lines = Wrapped(title, QFontMetricsF(font), room.width());
        scale = ShrinkToFit(lines, QFontMetricsF(font), room);
    }
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.lineSpacing() * scale;
    const double linesHeight = lineHeight * static_cast<double>(lines.size());
    // A little below the middle, nearer the charts it names, while the band holds it.
    const double top = std::clamp((height - linesHeight) / 2 + 4, 0.0, std::max(0.0, height - linesHeight));
    for (qsizetype line = 0; line < lines.size(); ++line) {
        auto* text = scene.addSimpleText(lines[line], font);
        text->setScale(scale);
        text->setPos((width - metrics.horizontalAdvance(lines[line]) * scale) / 2,
                     top + lineHeight * static_cast<double>(line));
    }
}
