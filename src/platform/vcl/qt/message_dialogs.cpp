#include "platform/vcl/qt/message_dialogs.h"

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
#include <QVBoxLayout>
#include <QWindow>

namespace vcl::qt {

namespace {

constexpr int kMargin = 12;
constexpr QSize kButtonSize{75, 25};

// Word-wrapped, at most half the screen wide, and exactly as large as its lines.
QLabel* MessageLabel(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect lines = label->fontMetrics().boundingRect(
        QRect(0, 0, screen.width() / 2, screen.height()), Qt::TextWordWrap, label->text());
    label->setFixedSize(lines.size());
    return label;
}

void CentreOnPrimaryScreen(QWidget& window) {
    window.winId();  // the frame is the platform window's
    const QSize outer = window.size().grownBy(window.windowHandle()->frameMargins());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TPoint centred =
        ScreenCentredPosition({outer.width(), outer.height()}, {screen.width(), screen.height()});
    window.move(screen.x() + centred.X, screen.y() + centred.Y);
}

}  // namespace

void ShowMessageDialog(std::string_view title, std::string_view text) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(ToQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);

    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setFixedSize(kButtonSize);
    // Esc and the close box reject the dialog, which closes it just the same.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(TitleBarWidth(dialog.windowTitle()) - 2 * kMargin);
    layout->addWidget(MessageLabel(text, &dialog));
    layout->addWidget(ok, 0, Qt::AlignHCenter);

    dialog.adjustSize();
    CentreOnPrimaryScreen(dialog);
    dialog.exec();
}

void ShowErrorDialog(std::string_view title, std::string_view text) {
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
}

}  // namespace vcl::qt
