/*
 * Presses keys in real forms and checks where the focus goes and which buttons are clicked. The
 * fixture gives each test a form and a helper that makes buttons which count their clicks. Tests
 * set up the tab order or a default button, show the form, press a key and compare the focused
 * window or the counters.
 */
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/panel.h"
#include "win32_test_support.h"

#include <vector>

namespace {

class KeyboardTest : public Win32Test {
protected:
    KeyboardTest() { Application->CreateForm(form_); }

    // The handler keeps the pointer to the counter, so the counter must live for as long as the
    // button can be clicked. Several buttons may share one counter.
    TButton* AddButton(TWinControl* parent, int top, int* clicks) {
        auto* button = new TButton(parent);
        button->SetBounds(8, top, 75, 25);
        button->OnClick = [clicks](TObject*) { ++*clicks; };
        return button;
    }

    TForm* form_ = nullptr;
};

// The main window's controls, created in their declared order and then put
// in tab order: Button1, Edit1, Button2.
TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabOrder) {
    int clicks = 0;
    auto* button1 = AddButton(form_, 120, &clicks);
    auto* edit1 = new TEdit(form_);
    edit1->SetBounds(8, 80, 201, 31);
    auto* button2 = AddButton(form_, 160, &clicks);
    edit1->SetTabOrder(1);
    button1->SetTabOrder(0);
    button2->SetTabOrder(2);
    form_->Show();
    ASSERT_EQ(GetFocus(), WindowOf(button1));

    // Three presses visit the other two controls and come back to the start, so the wrap at the
    // end is checked in both directions.
    const std::vector<HWND> forwards{WindowOf(edit1), WindowOf(button2), WindowOf(button1)};
    for (HWND expected : forwards) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
    const std::vector<HWND> backwards{WindowOf(button2), WindowOf(edit1), WindowOf(button1)};
    for (HWND expected : backwards) {
        PressKey(VK_TAB, true);
        EXPECT_EQ(GetFocus(), expected);
    }
    // Moving the focus onto a button must not click it.
    EXPECT_EQ(clicks, 0);
}

TEST_F(KeyboardTest, TabGoesIntoAPanelInItsPlace) {
    int clicks = 0;
    auto* before = AddButton(form_, 8, &clicks);
    auto* panel = new TPanel(form_);
    panel->SetBounds(8, 40, 200, 100);
    auto* inside = AddButton(panel, 8, &clicks);
    auto* after = AddButton(form_, 150, &clicks);
    // The last button made moves to the front, giving the order after, before, panel. The first
    // focus must therefore follow the tab order and not the order of creation.
    after->SetTabOrder(0);
    form_->Show();
    ASSERT_EQ(GetFocus(), WindowOf(after));

    // The panel takes no focus itself: Tab goes from the button before it straight to the one
    // inside.
    for (HWND expected : {WindowOf(before), WindowOf(inside), WindowOf(after)}) {
        PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), expected);
    }
}

// Where Enter, Esc and Space go, with and without a default button, from the
// edit box or from a focused button.
TEST_F(KeyboardTest, EnterEscAndSpaceReachTheButtonsTheyMean) {
    struct Case {
        const char* name;
        bool withDefault;
        bool focusOnOther;
        UINT key;
        int defaultClicks;
        int otherClicks;
    };
    const Case cases[] = {
        {"Enter in the edit box clicks the default button", true, false, VK_RETURN, 1, 0},
        {"Esc in the edit box does nothing", true, false, VK_ESCAPE, 0, 0},
        {"Enter in the edit box without a default button does nothing", false, false, VK_RETURN, 0,
         0},
        {"Enter on a focused button clicks it", true, true, VK_RETURN, 0, 1},
        {"Space on a focused button clicks it", true, true, VK_SPACE, 0, 1},
        {"Enter on a focused button of a form without default clicks it", false, true, VK_RETURN, 0,
         1},
    };
    // Each case gets a new form, so no default button, focus or modal result is left over from the
    // one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* form = nullptr;
        Application->CreateForm(form);
        auto* edit = new TEdit(form);
        edit->SetBounds(8, 8, 100, 25);
        int defaultClicks = 0;
        int otherClicks = 0;
        auto* other = AddButton(form, 40, &otherClicks);
        auto* byDefault = AddButton(form, 70, &defaultClicks);
        byDefault->SetDefault(c.withDefault);
        byDefault->SetModalResult(1);
        form->Show();
        // The two pointer types have no common type of their own, so one is cast to the shared
        // base class for the conditional to compile.
        SetFocus(WindowOf(c.focusOnOther ? static_cast<TControl*>(other) : edit));

        PressKey(c.key);
        EXPECT_EQ(defaultClicks, c.defaultClicks);
        EXPECT_EQ(otherClicks, c.otherClicks);
        // Only the default button carries a modal result, and it is 1, so the result equals its
        // click count: 1 after a click, 0 without.
        EXPECT_EQ(form->ModalResult(), c.defaultClicks);
        // The form was not shown modally, so a modal result alone must not close it.
        EXPECT_TRUE(IsWindowVisible(WindowOf(form)));
        form->Hide();
    }
}

}  // namespace
