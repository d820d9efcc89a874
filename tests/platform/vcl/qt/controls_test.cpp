/*
 * Checks how layer fonts, labels and panels come out on the Qt backend. Controls are set up
 * through the layer's interface, then measured on the widget that WidgetOf returns, so a setting
 * that never reaches Qt shows up as a wrong size or pixel. The fixture supplies one form per test
 * as the parent of its controls.
 */
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/qt/qt_font.h"
#include "vcl_test_support.h"

#include <QFontInfo>
#include <QImage>

namespace {

class ControlsTest : public ApplicationTest {
protected:
    ControlsTest() { Application->CreateForm(form_); }

    TForm* form_ = nullptr;
};

TEST_F(ControlsTest, WindowsFacesMapToInstalledLookAlikesAtTheCharacterHeight) {
    // A negative height means the character height in pixels, so -19 has to come out as a pixel
    // size of 19.
    const QFontInfo narrow(ToQFont({"Arial Narrow", -19, TFontCharset::Russian}));
    EXPECT_EQ(narrow.family(), "Liberation Sans Narrow");
    EXPECT_EQ(narrow.pixelSize(), 19);
    const QFontInfo small(ToQFont({"MS Sans Serif", -11, TFontCharset::Default}));
    EXPECT_EQ(small.family(), "Liberation Sans");
    EXPECT_EQ(small.pixelSize(), 11);
}

TEST_F(ControlsTest, LabelsSizeThemselvesToTheirText) {
    auto* wrapped = new TLabel(form_);
    wrapped->SetBounds(8, 8, 60, 10);
    wrapped->SetWordWrap(true);
    // Set last, with a height of 10 still in force: the new text must make the label grow
    // downwards while its width stays 60.
    wrapped->SetCaption("one two three four five six");
    EXPECT_EQ(WidgetOf(wrapped)->width(), 60);
    EXPECT_GE(WidgetOf(wrapped)->height(), 2 * WidgetOf(wrapped)->fontMetrics().height());

    auto* line = new TLabel(form_);
    line->SetBounds(8, 8, 500, 100);
    line->SetCaption("one two");
    const QFontMetrics metrics = WidgetOf(line)->fontMetrics();
    EXPECT_EQ(WidgetOf(line)->size(),
              QSize(metrics.horizontalAdvance("one two"), metrics.height()));
    // The layer's own width has to follow the automatic resize, not keep the 500 set before.
    EXPECT_EQ(line->Width(), metrics.horizontalAdvance("one two"));
}

TEST_F(ControlsTest, PanelDrawsALoweredOuterAndARaisedInnerBevel) {
    auto* panel = new TPanel(form_);
    panel->SetBounds(0, 0, 20, 10);
    panel->SetBevelOuter(TBevelCut::bvLowered);
    panel->SetBevelInner(TBevelCut::bvRaised);
    const QImage image = WidgetOf(panel)->grab().toImage();
    const QPalette palette = WidgetOf(panel)->palette();
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const QRgb light = palette.color(QPalette::Light).rgb();
    EXPECT_EQ(image.pixel(0, 0), shadow);
    // In a 20 by 10 panel (19, 9) is the last pixel, and (1, 1) and (18, 8) are the corners of the
    // inner ring.
    EXPECT_EQ(image.pixel(19, 9), light);
    EXPECT_EQ(image.pixel(1, 1), light);
    EXPECT_EQ(image.pixel(18, 8), shadow);
    EXPECT_EQ(image.pixel(19, 0), light);  // the far corners belong to the bottom-right colour
    // Plain background here shows that each bevel is one pixel wide.
    EXPECT_EQ(image.pixel(2, 2), palette.color(QPalette::Window).rgb());
}

}  // namespace
