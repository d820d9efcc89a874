#include "platform/vcl/qt/qt_font.h"

#include "platform/vcl/qt/utf8.h"

#include <QApplication>
#include <QStringList>

namespace {

QStringList Families(const std::string& faceName) {
    if (faceName == "Arial Narrow")
        return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")};
    if (faceName == "MS Sans Serif")
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return {ToQString(faceName)};
}

}  // namespace

QFont ToQFont(const TFont& font) {
    QFont result = QApplication::font();
    if (!font.Name.empty()) result.setFamilies(Families(font.Name));
    if (font.Height < 0) result.setPixelSize(-font.Height);
    result.setWeight(QFont::Normal);
    result.setStyle(QFont::StyleNormal);
    return result;
}
