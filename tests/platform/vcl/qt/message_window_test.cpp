/*
 * Opens message windows with ShowMessage and checks how they close, what they contain and how wide
 * they are. ShowMessage does not return until its window is closed, so each test first sets up a
 * ModalAnswerer, whose timer finds the window from inside that wait, inspects it and closes it.
 * Results are carried out of the callback in captured variables or counters and checked once
 * ShowMessage has returned.
 */
#include "platform/vcl/message_window.h"
#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/qt/utf8.h"
#include "vcl_test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <string>

namespace {

class MessageWindowTest : public ApplicationTest {};

// Runs one message window for each way of closing, and names the way in the failure text.
TEST_F(MessageWindowTest, EnterEscOkAndTheCloseBoxEachCloseIt) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> close;
    } closers[] = {
        {"Enter", [](QWidget* w) { QTest::keyClick(KeyTarget(w), Qt::Key_Return); }},
        {"Esc", [](QWidget* w) { QTest::keyClick(KeyTarget(w), Qt::Key_Escape); }},
        {"OK", [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    for (const auto& closer : closers) {
        // Should the way under test fail, a later forced close ends the wait.
        ModalAnswerer answerer([&](QWidget* modal) {
            closer.close(modal);
            // The window is the timer's context object, so the timer is dropped if the window is
            // destroyed before the two seconds are over.
            QTimer::singleShot(2000, modal, [modal] {
                ADD_FAILURE() << "still open";
                modal->close();
            });
        });
        ShowMessage("Enter valid number");
        EXPECT_EQ(answerer.Answered(), 1) << closer.name;
        // A window that was answered but stayed modal would go on blocking the rest of the
        // program.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << closer.name;
    }
}

TEST_F(MessageWindowTest, IsACentredCaptionedTextWithOneDefaultOkAndBlocksOtherWindows) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* button = new TButton(form);
    button->SetBounds(8, 8, 75, 25);
    int otherClicks = 0;
    button->OnClick = [&](TObject*) { ++otherClicks; };
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));

    std::string longText;
    // Eighty times 15 characters make 1200, far too many for one line within half a screen, so the
    // label has to wrap.
    for (int i = 0; i < 80; ++i) longText += "Too big number ";
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    ModalAnswerer answerer([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), ToQString(Application->Title()));
        const auto labels = modal->findChildren<QLabel*>();
        const auto buttons = modal->findChildren<QPushButton*>();
        ASSERT_EQ(labels.size(), 1);  // the text only: no icon
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(labels[0]->text(), ToQString(longText));
        EXPECT_TRUE(labels[0]->wordWrap());
        EXPECT_LE(labels[0]->width(), screenWidth / 2);
        EXPECT_EQ(buttons[0]->text(), "OK");
        EXPECT_TRUE(buttons[0]->isDefault());
        EXPECT_EQ(modal->frameGeometry().topLeft(),
                  CentredOnPrimaryScreen(modal->frameGeometry().size()));
        // Through the window system, where blocking happens.
        QWidget* buttonWidget = WidgetOf(button);
        // A click sent to the button's widget would skip the check for a modal window and count
        // even when blocking works. It goes to the form's native window instead, at the button's
        // centre in form coordinates: for a button at (8, 8) of 75 by 25 that is (45, 20).
        QTest::mouseClick(WidgetOf(form)->windowHandle(), Qt::LeftButton, {},
                          buttonWidget->mapTo(WidgetOf(form), buttonWidget->rect().center()));
        buttons[0]->click();
    });
    ShowMessage(longText);
    EXPECT_EQ(answerer.Answered(), 1);
    // The form's button must not have seen the click made while the message was up.
    EXPECT_EQ(otherClicks, 0);
}

// Window managers cut a title that does not fit ("c... tz"). Whatever frame
// draws it, the title needs its own width in bold plus room for the frame's
// usual four buttons, none narrower than the text is high.
TEST_F(MessageWindowTest, AShortMessageLeavesRoomForTheWholeTitle) {
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // With a title 60 pixels wide and a font 15 high, the window must be at least 60 + 4 * 15 =
    // 120 wide.
    const int needed =
        metrics.horizontalAdvance(ToQString(Application->Title())) + 4 * metrics.height();
    int width = 0;
    ModalAnswerer answerer([&](QWidget* modal) {
        // Read before closing, as the window may not outlast ShowMessage.
        width = modal->width();
        modal->close();
    });
    ShowMessage("OK");
    EXPECT_GE(width, needed) << Application->Title();
}

}  // namespace
