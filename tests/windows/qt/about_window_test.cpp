/*
 * Checks the about window through the Qt widgets that WidgetOf yields for the forms and their
 * controls, while texts and ModalResult are read from the form objects themselves. Each test
 * starts with Form1 exposed and calls ClickHelp, which returns once the about window is active.
 */
#include "windows_test_support.h"

#include <QTest>

namespace {

class AboutWindowTest : public WindowsTest {
protected:
    AboutWindowTest() {
        Form1->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
    }

    void ClickHelp() {
        QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(AboutBox)));
    }
};

TEST_F(AboutWindowTest, HelpShowsOneCentredWindowWithTheFocusOnOk) {
    ClickHelp();
    const QRect frame = WidgetOf(AboutBox)->frameGeometry();
    EXPECT_EQ(frame.topLeft(), CentredOnPrimaryScreen(frame.size()));
    EXPECT_EQ(WidgetOf(AboutBox)->size(), QSize(297, 257));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(AboutBox->OKButton));

    QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton);
    int aboutWindows = 0;
    // topLevelWidgets also lists hidden windows, so a second about window would be counted even if
    // it never showed.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        aboutWindows += window->windowTitle() == "About";
    }
    EXPECT_EQ(aboutWindows, 1);
    EXPECT_TRUE(WidgetOf(AboutBox)->isVisible());
    EXPECT_EQ(AboutBox->Label2->Caption(), "https://example.org/collatz");
}

TEST_F(AboutWindowTest, EnterAndTheCloseBoxHideItEscDoesNotAndItsPlaceIsKept) {
    ClickHelp();
    // Moved off centre, so that a kept place can be told from a fresh centring below.
    WidgetOf(AboutBox)->move(10, 20);
    QTest::keyClick(WidgetOf(AboutBox->OKButton), Qt::Key_Escape);
    EXPECT_TRUE(WidgetOf(AboutBox)->isVisible());
    QTest::keyClick(WidgetOf(AboutBox->OKButton), Qt::Key_Return);
    EXPECT_FALSE(WidgetOf(AboutBox)->isVisible());
    EXPECT_EQ(AboutBox->ModalResult(), 1);

    ClickHelp();
    EXPECT_EQ(WidgetOf(AboutBox)->frameGeometry().topLeft(), QPoint(10, 20));
    WidgetOf(AboutBox)->close();
    EXPECT_FALSE(WidgetOf(AboutBox)->isVisible());
    EXPECT_TRUE(WidgetOf(Form1)->isVisible());
    // Lets whatever the close has queued run before checking that the program goes on.
    QApplication::processEvents();
    EXPECT_FALSE(Application->Terminated());
}

}  // namespace
