/*
 * Drives forms through real window events: placement, keyboard handling and scrolling. Each test
 * starts from a main form and a second form prepared by the fixture, and waits for the window to
 * be exposed or active before measuring or typing, because showing a window completes
 * asynchronously.
 */
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen_centre.h"
#include "vcl_test_support.h"

#include <QTest>

namespace {

class FormTest : public ApplicationTest {
protected:
    FormTest() {
        // The form created first becomes the main form, so form_ is a secondary one.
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    const QRect frame = form_->frameGeometry();
    EXPECT_EQ(frame.topLeft(), ScreenCentredPosition(frame.size()));

    // Moved away from the centre between the showings; centring again on the second Show would
    // lose this position.
    form_->move(10, 20);
    form_->Hide();
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    EXPECT_EQ(form_->frameGeometry().topLeft(), QPoint(10, 20));
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscDoesNothing) {
    auto* edit = new TEdit(form_->ClientArea());
    edit->SetBounds(8, 8, 100, 25);
    auto* other = new TButton(form_->ClientArea());
    other->SetBounds(8, 40, 75, 25);
    auto* ok = new TButton(form_->ClientArea());
    ok->SetBounds(100, 40, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(1);
    int okClicks = 0;
    int otherClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    other->OnClick = [&](TObject*) { ++otherClicks; };
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));

    // With the focus in the edit, neither button receives the keys directly, so Enter can reach
    // the default button only through the form.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(form_->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    // The clicked button's modal result of 1 has been passed on to its form.
    EXPECT_EQ(form_->ModalResult(), 1);
    // A focused button takes Enter (and Space) itself.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_EQ(otherClicks, 2);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(FormTest, ScrollsWhenSmallerThanItsControls) {
    auto* far = new TButton(main_->ClientArea());
    // Its far corner lies at 100 + 50 = 150 and 80 + 20 = 100, which is the minimum size expected
    // of the client area; the 120 by 90 window is smaller both ways.
    far->SetBounds(100, 80, 50, 20);
    main_->SetAutoScroll(true);
    main_->SetClientSize(120, 90);
    main_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    EXPECT_EQ(main_->ClientArea()->minimumSize(), QSize(150, 100));
    EXPECT_LT(main_->ClientArea()->parentWidget()->width(), 150);  // the viewport

    main_->resize(400, 300);
    // Lets pending resize and layout events arrive before the viewport is measured.
    QApplication::processEvents();
    EXPECT_EQ(main_->ClientArea()->parentWidget()->size(), QSize(400, 300));
    EXPECT_EQ(far->geometry(), QRect(100, 80, 50, 20));
}

}  // namespace
