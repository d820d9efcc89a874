/*
 * Builds an upright Qt font of normal weight, with a list of families for Qt to try in order.
 */
#include "platform/vcl/font.h"

#include "platform/vcl/utf8.h"

#include <QStringList>

namespace {

QStringList Families(std::string_view faceName) {
    if (faceName == "Arial Narrow") return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow")};
    if (faceName == "MS Sans Serif") return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return {ToQString(faceName)};
}

}  // namespace

QFont FontOfHeight(std::string_view faceName, int characterHeight) {
    QFont font;
    font.setFamilies(Families(faceName));
    // Qt refuses sizes of 0 or less.
    font.setPixelSize(characterHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}
