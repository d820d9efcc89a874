/*
 * Lays out the About window, a bevelled panel with two labels and an OK button below it. The
 * button hides the form without destroying it, so AboutBox can be shown again from the main
 * window.
 */
#include "windows/unit2.h"

TAboutBox* AboutBox = nullptr;

// Members are initialised in declaration order, so Panel1 must stay declared before the labels
// constructed with it.
TAboutBox::TAboutBox()
    : Panel1(new TPanel(this)),
      OKButton(new TButton(this)),
      Label1(new TLabel(Panel1)),
      Label2(new TLabel(Panel1)) {
    SetCaption("About");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(297, 257);
    SetPosition(TPosition::poScreenCenter);
    SetFont({"MS Sans Serif", -11, TFontCharset::Default});

    // 8 + 281 leaves a margin of 8 at the right of the 297 client width too.
    Panel1->SetBounds(8, 8, 281, 209);
    Panel1->SetFont({"Arial Narrow", -19, TFontCharset::Russian});
    Panel1->SetBevelOuter(TBevelCut::bvLowered);
    Panel1->SetBevelInner(TBevelCut::bvRaised);
    Panel1->SetTabOrder(0);

    Label1->SetBounds(8, 8, 250, 138);
    Label1->SetWordWrap(true);
    Label1->SetCaption(
        "Для первых n натуральных чисел определяется их поведение в задаче 3x+1. Вы вводите n, а "
        "программа в файле Results.txt выводит достигаемые имим пики и количество шагов до "
        "единицы");

    Label2->SetBounds(8, 168, 197, 23);
    Label2->SetCaption("https://example.org/collatz");

    // Centred: (297 - 75) / 2 = 111.
    OKButton->SetBounds(111, 228, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(1);
    OKButton->SetTabOrder(1);
    OKButton->OnClick = [this](TObject* sender) { OKButtonClick(sender); };
}

void TAboutBox::OKButtonClick(TObject*) {
    AboutBox->Hide();
}
