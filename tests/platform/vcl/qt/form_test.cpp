#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "vcl_test_support.h"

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form_)));
    const QRect frame = WidgetOf(form_)->frameGeometry();
    EXPECT_EQ(frame.topLeft(), CentredOnPrimaryScreen(frame.size()));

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

TEST_F(FormTest, ScrollsWhenSmallerThanItsControls) {
    auto* far = new TButton(main_);
    far->SetBounds(100, 80, 50, 20);
    main_->SetAutoScroll(true);
    main_->SetClientSize(120, 90);
    main_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(main_)));
    QWidget* clientArea = WidgetOf(far)->parentWidget();
    EXPECT_EQ(clientArea->minimumSize(), QSize(150, 100));
    EXPECT_LT(clientArea->parentWidget()->width(), 150);  // the viewport

    WidgetOf(main_)->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(clientArea->parentWidget()->size(), QSize(400, 300));
    EXPECT_EQ(WidgetOf(far)->geometry(), QRect(100, 80, 50, 20));
}

}  // namespace
