#include "platform/rtl/exceptions.h"
#include "vcl_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace {

class MessagePumpTest : public ApplicationTest {};

// Throws from its own event handling, as a failing handler of a window would.
class ThrowingObject : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++handled;
        throw EOutOfMemory();
    }
};

TEST_F(MessagePumpTest, HandlesPostedEventsAndDueTimers) {
    bool timerFired = false;
    bool posted = false;
    QTimer::singleShot(5, [&] { timerFired = true; });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { posted = true; },
                              Qt::QueuedConnection);
    EXPECT_TRUE(PumpUntil([&] { return timerFired && posted; }));
}

TEST_F(MessagePumpTest, ReportsAHandlersExceptionAndItsCallerGoesOn) {
    ThrowingObject thrower;
    QString reported;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            reported = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // The handler runs nested in a pump call; that call returns normally
    // and the loop around it goes on.
    long calls = 0;
    EXPECT_TRUE(PumpUntil([&] { return thrower.handled == 1 && ++calls > 1000; }));
    EXPECT_EQ(reported, "Out of memory.");

    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    ModalAnswerer second([](QWidget* modal) { modal->close(); });
    EXPECT_TRUE(PumpUntil([&] { return thrower.handled == 2 && second.Answered() == 1; }));
}

}  // namespace
