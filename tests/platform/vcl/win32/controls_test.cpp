/*
 * Checks that controls turn their properties into the right native windows: fonts, label sizes,
 * button and edit styles, and the lines a panel draws. The fixture's form carries a font of its
 * own, which a control without one takes over. Tests set properties on the controls and then ask
 * the window behind them, through its messages, styles, text metrics or drawn pixels, instead of
 * trusting the value that was set.
 */
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "win32_test_support.h"

namespace {

class ControlsTest : public Win32Test {
protected:
    ControlsTest() {
        Application->CreateForm(form_);
        form_->SetFont({"Arial Narrow", -19, TFontCharset::Russian});
    }

    // Measures the font the control itself reports. A device context does not start out with that
    // font, so it has to be selected first; the previous one is put back before the context is
    // released.
    static TEXTMETRICW MetricsOf(HWND control) {
        HDC dc = GetDC(control);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        return metrics;
    }

    TForm* form_ = nullptr;
};

TEST_F(ControlsTest, FontsTakeTheCharacterHeightAndCharacterSet) {
    auto* button = new TButton(form_);
    auto* label = new TLabel(form_);
    label->SetFont({"Arial Narrow", -16, TFontCharset::Russian});
    // The first button sets no font and must show the form's 19, while the other two controls
    // replace it with their own.
    auto* dialogButton = new TButton(form_);
    dialogButton->SetFont({"MS Sans Serif", -11, TFontCharset::Default});

    const struct {
        HWND control;
        LONG characterHeight;
    } cases[] = {{WindowOf(button), 19}, {WindowOf(label), 16}, {WindowOf(dialogButton), 11}};
    for (const auto& c : cases) {
        const TEXTMETRICW metrics = MetricsOf(c.control);
        // A negative font height asks for the height of the characters without internal leading,
        // so -19 must give tmHeight - tmInternalLeading = 19.
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, c.characterHeight);
        EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
    }
    EXPECT_EQ(MetricsOf(WindowOf(button)).tmCharSet, RUSSIAN_CHARSET);
}

TEST_F(ControlsTest, LabelsSizeToTheirText) {
    auto* wrapped = new TLabel(form_);
    wrapped->SetFont({"Arial Narrow", -16, TFontCharset::Russian});
    wrapped->SetBounds(8, 24, 158, 40);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption("Введите верхний предел для перебора");
    auto* oneLine = new TLabel(form_);
    oneLine->SetBounds(8, 168, 197, 23);
    oneLine->SetCaption("https://example.org/collatz");

    const LONG lineHeight = MetricsOf(WindowOf(wrapped)).tmHeight;
    // A wrapping label keeps its width of 158 and fits its height to the lines, so the 40 from
    // SetBounds gives way to two line heights. Without wrapping, both width and height follow the
    // text.
    EXPECT_EQ(wrapped->Width(), 158);
    EXPECT_EQ(wrapped->Height(), 2 * lineHeight);
    EXPECT_EQ(Text(WindowOf(wrapped)), "Введите верхний предел для перебора");
    EXPECT_EQ(oneLine->Height(), MetricsOf(WindowOf(oneLine)).tmHeight);
    EXPECT_GT(oneLine->Width(), 0);
    EXPECT_LT(oneLine->Width(), 197);
    // The native window must have been resized too, not just the property.
    const RECT shown = WindowRect(WindowOf(wrapped));
    EXPECT_EQ(shown.bottom - shown.top, 2 * lineHeight);
}

TEST_F(ControlsTest, TheDefaultButtonIsDrawnAsSuchAndTheEditBoxKeepsWhatIsTyped) {
    auto* plain = new TButton(form_);
    auto* byDefault = new TButton(form_);
    byDefault->SetDefault(true);
    auto* edit = new TEdit(form_);
    edit->SetText("100");

    // The button type is a number within the masked bits, not a flag of its own, so it is compared
    // as a whole.
    EXPECT_EQ(StyleOf(WindowOf(plain)) & BS_TYPEMASK, DWORD{BS_PUSHBUTTON});
    EXPECT_EQ(StyleOf(WindowOf(byDefault)) & BS_TYPEMASK, DWORD{BS_DEFPUSHBUTTON});
    EXPECT_TRUE(ExStyleOf(WindowOf(edit)) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(edit->Text(), "100");
    // Changes the text behind the control's back, as typing does; Text() must give what the window
    // now holds, Cyrillic letters included.
    SendMessageW(WindowOf(edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Вычислить 42"));
    EXPECT_EQ(edit->Text(), "Вычислить 42");
}

// The panel of the About window: a lowered outer and a raised inner bevel.
TEST_F(ControlsTest, APanelDrawsItsBevelsOneInsideTheOther) {
    auto* panel = new TPanel(form_);
    panel->SetBounds(8, 8, 40, 30);
    panel->SetBevelOuter(TBevelCut::bvLowered);
    panel->SetBevelInner(TBevelCut::bvRaised);
    const HWND window = WindowOf(panel);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the window's context, because a fresh memory context holds a monochrome bitmap and
    // would yield one without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 30);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);

    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // In a 40 by 30 panel the outer bevel runs along x = 0 and 39, y = 0 and 29, and the inner one
    // a pixel further in, at 1 and 38, 1 and 28. Lowered means shadow at the top and left and
    // highlight at the bottom and right; raised is the reverse. The top right corner belongs to
    // the right edge.
    const struct {
        const char* where;
        int x;
        int y;
        COLORREF colour;
    } pixels[] = {
        {"outer top", 20, 0, shadow},           {"outer left", 0, 15, shadow},
        {"outer bottom", 20, 29, highlight},    {"outer right", 39, 15, highlight},
        {"inner top", 20, 1, highlight},        {"inner left", 1, 15, highlight},
        {"inner bottom", 20, 28, shadow},       {"inner right", 38, 15, shadow},
        {"outer far corner", 39, 0, highlight},
    };
    for (const auto& pixel : pixels) {
        SCOPED_TRACE(pixel.where);
        EXPECT_EQ(GetPixel(memory, pixel.x, pixel.y), pixel.colour);
    }
    // A bitmap cannot be deleted properly while it is selected into a context, so the old one goes
    // back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    // Keyboard navigation goes into the panel's children, but the panel itself is no stop.
    EXPECT_TRUE(ExStyleOf(window) & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(StyleOf(window) & WS_TABSTOP);
}

}  // namespace
