/*
 * Starts from the application font and overrides what the component font sets, so an empty name
 * keeps the application's family.
 */
#include "platform/vcl/qt/qt_font.h"

#include "platform/vcl/font_faces.h"
#include "platform/vcl/qt/utf8.h"

#include <QApplication>
#include <QStringList>

namespace {

// Qt takes the first family it has.
QStringList Families(const std::string& faceName) {
    QStringList families;
    for (const std::string& face : FaceCandidates(faceName)) families << ToQString(face);
    return families;
}

}  // namespace

QFont ToQFont(const TFont& font) {
    QFont result = QApplication::font();
    if (!font.Name.empty()) result.setFamilies(Families(font.Name));
    // A Height of -13 gives 13 pixels; zero or above keeps the application's size.
    if (font.Height < 0) result.setPixelSize(-font.Height);
    result.setWeight(QFont::Normal);
    result.setStyle(QFont::StyleNormal);
    return result;
}
