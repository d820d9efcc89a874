/*
 * Shows two kinds of application-modal dialog, each blocking its caller in a nested event loop
 * until the user closes it. The message window is built by hand: the text is measured, a layout
 * shared with no Qt types turns that into rectangles, and the dialog is fixed to that size and
 * centred. The error report leaves all of this to QMessageBox.
 */
#include "platform/vcl/qt/message_dialogs.h"

#include "platform/vcl/message_window_layout.h"
#include "platform/vcl/qt/title_bar_width.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/screen_centre.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace vcl::qt {

namespace {

QRect ToQRect(const TBounds& bounds) {
    return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

// Qt scales the layer's pixels itself.
int Unscaled(int pixels) {
    return pixels;
}

// The extent of the label's text, word-wrapped as the layout has it.
TSize WrappedExtent(const QLabel& label) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int wrapWidth = MessageTextWrapWidth({screen.width(), screen.height()});
    const QRect lines = label.fontMetrics().boundingRect(QRect(0, 0, wrapWidth, screen.height()),
                                                         Qt::TextWordWrap, label.text());
    return {lines.width(), lines.height()};
}

void CentreOnPrimaryScreen(QWidget& window) {
    // Asking for the id creates the native window; before that windowHandle() is null for a dialog
    // not yet shown.
    window.winId();  // the frame is the platform window's
    const QSize outer = window.size().grownBy(window.windowHandle()->frameMargins());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TPoint centred =
        ScreenCentredPosition({outer.width(), outer.height()}, {screen.width(), screen.height()});
    // The centred position counts from the screen's own corner, so the screen's origin is added.
    window.move(screen.x() + centred.X, screen.y() + centred.Y);
}

}  // namespace

void ShowMessageDialog(std::string_view title, std::string_view text) {
    // CustomizeWindowHint drops the default decorations, which leaves just the ones named here.
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(ToQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);

    auto* label = new QLabel(ToQString(text), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    // Esc and the close box reject the dialog, which closes it just the same.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    // The label needs its final text and font by now, as the extent measured here decides every
    // rectangle.
    const MessageWindowLayout layout =
        LayOutMessageWindow(WrappedExtent(*label), TitleBarWidth(dialog.windowTitle()), Unscaled);
    label->setGeometry(ToQRect(layout.text));
    ok->setGeometry(ToQRect(layout.button));
    // Has to precede the centring, which reads the dialog's size.
    dialog.setFixedSize(layout.client.Width, layout.client.Height);
    CentreOnPrimaryScreen(dialog);
    dialog.exec();
}

void ShowErrorDialog(std::string_view title, std::string_view text) {
    // The nested loop may destroy that window; QPointer then turns null instead of dangling.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
}

}  // namespace vcl::qt
