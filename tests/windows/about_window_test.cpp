/*
 * Opens the about window by clicking the main window's help button and checks its place, size,
 * focus and which actions hide it. The constructor shows Form1 first, because the click needs an
 * exposed window. ClickHelp waits until AboutBox is active, so the focus checks and key presses
 * that follow find it ready.
 */
#include "platform/vcl/screen_centre.h"
#include "windows_test_support.h"

#include <QTest>

namespace {

class AboutWindowTest : public WindowsTest {
protected:
    AboutWindowTest() {
        Form1->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void ClickHelp() {
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    }
};

TEST_F(AboutWindowTest, HelpShowsOneCentredWindowWithTheFocusOnOk) {
    ClickHelp();
    const QRect frame = AboutBox->frameGeometry();
    EXPECT_EQ(frame.topLeft(), ScreenCentredPosition(frame.size()));
    EXPECT_EQ(AboutBox->size(), QSize(297, 257));
    EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);

    // The second click comes while the window is still up, and the count must stay at 1.
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        aboutWindows += dynamic_cast<TAboutBox*>(window) != nullptr;
    }
    EXPECT_EQ(aboutWindows, 1);
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->Label2->text(), "https://example.org/collatz");
}

TEST_F(AboutWindowTest, EnterAndTheCloseBoxHideItEscDoesNotAndItsPlaceIsKept) {
    ClickHelp();
    AboutBox->move(10, 20);
    QTest::keyClick(AboutBox->OKButton, Qt::Key_Escape);
    EXPECT_TRUE(AboutBox->isVisible());
    QTest::keyClick(AboutBox->OKButton, Qt::Key_Return);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->ModalResult(), 1);

    // The window was hidden at (10, 20), so this showing must not centre it again.
    ClickHelp();
    EXPECT_EQ(AboutBox->frameGeometry().topLeft(), QPoint(10, 20));
    AboutBox->close();
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(Application->Terminated());
}

}  // namespace
