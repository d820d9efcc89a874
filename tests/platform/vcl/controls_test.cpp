/*
 * Checks fonts, labels and panels by what Qt finally produces: the resolved family and pixel size,
 * the widget's geometry and the pixels of a rendered image. Expected sizes and colours come from
 * the widget's own metrics and palette where they depend on the desktop's settings.
 */
#include "platform/vcl/font.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "vcl_test_support.h"

#include <QFontInfo>
#include <QImage>

namespace {

class ControlsTest : public ApplicationTest {};

TEST_F(ControlsTest, WindowsFacesMapToInstalledLookAlikesAtTheCharacterHeight) {
    const QFontInfo narrow(FontOfHeight("Arial Narrow", 19));
    EXPECT_EQ(narrow.family(), "Liberation Sans Narrow");
    EXPECT_EQ(narrow.pixelSize(), 19);
    const QFontInfo small(FontOfHeight("MS Sans Serif", 11));
    EXPECT_EQ(small.family(), "Liberation Sans");
    EXPECT_EQ(small.pixelSize(), 11);
}

TEST_F(ControlsTest, LabelsSizeThemselvesToTheirText) {
    QWidget parent;
    auto* wrapped = new TLabel(&parent);
    // The height of 10 is too small on purpose: wrapping must keep the width of 60 and grow the
    // height to two lines or more.
    wrapped->SetBounds(8, 8, 60, 10);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption("one two three four five six");
    EXPECT_EQ(wrapped->width(), 60);
    EXPECT_GE(wrapped->height(), 2 * wrapped->fontMetrics().height());

    auto* line = new TLabel(&parent);
    // Far too large in both directions, so the label has to shrink to exactly one line of text.
    line->SetBounds(8, 8, 500, 100);
    line->SetCaption("one two");
    EXPECT_EQ(line->size(), QSize(line->fontMetrics().horizontalAdvance("one two"),
                                  line->fontMetrics().height()));
}

TEST_F(ControlsTest, PanelDrawsALoweredOuterAndARaisedInnerBevel) {
    TPanel panel(nullptr);
    panel.SetBounds(0, 0, 20, 10);
    panel.SetBevelOuter(TBevelCut::bvLowered);
    panel.SetBevelInner(TBevelCut::bvRaised);
    const QImage image = panel.grab().toImage();
    const QRgb shadow = panel.palette().color(QPalette::Dark).rgb();
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    // Lowered means dark at the top left and light at the bottom right; the raised ring one pixel
    // further in swaps them.
    EXPECT_EQ(image.pixel(0, 0), shadow);
    EXPECT_EQ(image.pixel(19, 9), light);
    EXPECT_EQ(image.pixel(1, 1), light);
    EXPECT_EQ(image.pixel(18, 8), shadow);
    EXPECT_EQ(image.pixel(19, 0), light);  // the far corners belong to the bottom-right colour
    EXPECT_EQ(image.pixel(2, 2), panel.palette().color(QPalette::Window).rgb());
}

}  // namespace
