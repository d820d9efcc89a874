/*
 * Follows an exception from a click handler to the message box that reports it, and checks that
 * the program carries on. The helper that answers the box is installed before the click, and
 * copies what the box showed, because the checks run after it has closed.
 */
#include "platform/rtl/exceptions.h"
#include "platform/vcl/button.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/form.h"
#include "platform/vcl/qt/utf8.h"
#include "vcl_test_support.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace {

class ErrorReportTest : public ApplicationTest {};

TEST_F(ErrorReportTest, AHandlersExceptionIsReportedAndTheProgramGoesOn) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    auto* button = new TButton(form);
    button->SetBounds(8, 8, 75, 25);
    int clicksCompleted = 0;
    button->OnClick = [&](TObject*) {
        // Leaves the handler at once, so the counter below it stays at 0.
        throw EInOutError(5, "File access denied");
        ++clicksCompleted;
    };
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));

    struct {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    } seen;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(),
                static_cast<int>(box->buttons().size())};
        // Pressing OK dismisses the modal box, so the program can go on.
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&] { return answerer.Answered() == 1; }));

    EXPECT_EQ(seen.title, ToQString(Application->Title()));
    // The full stop was added for display: 'd' lies above '.'.
    EXPECT_EQ(seen.text, "File access denied.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(clicksCompleted, 0);
    // The form regains activation through later events, so this has to pump for it.
    EXPECT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == WidgetOf(form); }));
    EXPECT_TRUE(form->Showing());
}

}  // namespace
