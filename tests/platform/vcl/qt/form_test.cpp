/*
 * Shows real forms on a Qt screen and checks their placement, their handling of Enter and Esc, and
 * their scrolling. The fixture creates two forms for each test through the global Application. A
 * test lays out controls, shows a form and waits until the window system has exposed or activated
 * it. Then it acts on the widget that WidgetOf finds behind a control and compares the geometry,
 * focus or click counts that result.
 */
#include "platform/vcl/form.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "vcl_test_support.h"

#include <QScrollBar>
#include <QTest>

namespace {

class FormTest : public ApplicationTest {
protected:
    FormTest() {
        Application->CreateForm(main_);
        Application->CreateForm(form_);
        form_->SetClientSize(200, 100);
        form_->SetPosition(TPosition::poScreenCenter);
    }

    TForm* main_ = nullptr;
    TForm* form_ = nullptr;
};

TEST_F(FormTest, IsCentredAtTheFirstShowingOnlyAndKeepsItsPlaceAfterwards) {
    form_->Show();
    // The frame belongs to the window system, so its size is measured after the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form_)));
    const QRect frame = WidgetOf(form_)->frameGeometry();
    EXPECT_EQ(frame.topLeft(), CentredOnPrimaryScreen(frame.size()));

    // Moving the window away from the centre lets the second showing tell a kept place from a
    // repeated centring.
    WidgetOf(form_)->move(10, 20);
    form_->Hide();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form_)));
    EXPECT_EQ(WidgetOf(form_)->frameGeometry().topLeft(), QPoint(10, 20));
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscDoesNothing) {
    auto* edit = new TEdit(form_);
    edit->SetBounds(8, 8, 100, 25);
    auto* other = new TButton(form_);
    other->SetBounds(8, 40, 75, 25);
    auto* ok = new TButton(form_);
    ok->SetBounds(100, 40, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(1);
    int okClicks = 0;
    int otherClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    other->OnClick = [&](TObject*) { ++otherClicks; };
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form_)));

    WidgetOf(edit)->setFocus();
    // Esc is sent first, while both the click count and the modal result are untouched, so a click
    // it caused could not be mistaken for one by Enter.
    QTest::keyClick(WidgetOf(edit), Qt::Key_Escape);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(form_->Showing());
    QTest::keyClick(WidgetOf(edit), Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(form_->ModalResult(), 1);
    // A focused button takes Enter (and Space) itself.
    WidgetOf(other)->setFocus();
    QTest::keyClick(WidgetOf(other), Qt::Key_Return);
    QTest::keyClick(WidgetOf(other), Qt::Key_Space);
    EXPECT_EQ(otherClicks, 2);
    EXPECT_EQ(okClicks, 1);
}

// Looks at direct children only, so a scroll bar inside some child control is not taken for the
// form's own. Gives null when no bar of that orientation is visible, which the tests also use to
// prove that the bars are gone.
QScrollBar* ShownScrollBar(QWidget* window, Qt::Orientation orientation) {
    for (auto* bar : window->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == orientation && bar->isVisible()) return bar;
    }
    return nullptr;
}

// The controls sit right in the window; scrolling moves them, and a window
// large enough again shows them where they belong, without scroll bars.
TEST_F(FormTest, ScrollsWhenSmallerThanItsControls) {
    auto* far = new TButton(main_);
    // The button ends at 100 + 50 = 150 across and 80 + 20 = 100 down, so a client area of 120 by
    // 90 is too small both ways.
    far->SetBounds(100, 80, 50, 20);
    main_->SetAutoScroll(true);
    main_->SetClientSize(120, 90);
    main_->Show();
    QWidget* window = WidgetOf(main_);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(WidgetOf(far)->parentWidget(), window);
    QScrollBar* across = ShownScrollBar(window, Qt::Horizontal);
    QScrollBar* down = ShownScrollBar(window, Qt::Vertical);
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    // The vertical bar's left edge is the width left for controls. If it stood at 105, the range
    // would be 150 - 105 = 45.
    EXPECT_EQ(across->maximum(), 150 - down->x());
    EXPECT_EQ(down->maximum(), 100 - across->y());

    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // QRect's bottom right is the last pixel inside, hence one less than where each bar begins.
    EXPECT_EQ(WidgetOf(far)->geometry().bottomRight(), QPoint(down->x() - 1, across->y() - 1));

    window->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(ShownScrollBar(window, Qt::Horizontal), nullptr);
    EXPECT_EQ(ShownScrollBar(window, Qt::Vertical), nullptr);
    EXPECT_EQ(WidgetOf(far)->geometry(), QRect(100, 80, 50, 20));
}

// Tab to a control out of sight scrolls it into sight.
TEST_F(FormTest, TabScrollsTheFocusedControlIntoSight) {
    auto* near = new TButton(main_);
    near->SetBounds(8, 8, 50, 20);
    auto* far = new TButton(main_);
    far->SetBounds(300, 200, 50, 20);
    main_->SetAutoScroll(true);
    main_->SetClientSize(120, 90);
    main_->Show();
    QWidget* window = WidgetOf(main_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    WidgetOf(near)->setFocus();

    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(far));
    // The area not covered by the bars; the button must lie wholly within it, not just touch it.
    const QRect shown(0, 0, ShownScrollBar(window, Qt::Vertical)->x(),
                      ShownScrollBar(window, Qt::Horizontal)->y());
    EXPECT_TRUE(shown.contains(WidgetOf(far)->geometry())) << WidgetOf(far)->geometry().x();
}

}  // namespace
