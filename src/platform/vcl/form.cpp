#include "platform/vcl/form.h"

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/screen_centre.h"
#include "platform/vcl/utf8.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const auto held = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return enter && held == Qt::NoModifier;
}

}  // namespace

TForm::TForm() : scrollArea_(new QScrollArea(this)), client_(new QWidget) {
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setWidget(client_);
    SetAutoScroll(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
}

std::string TForm::Caption() const {
    return ToUtf8(windowTitle());
}

void TForm::SetCaption(std::string_view caption) {
    setWindowTitle(ToQString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    if (style == TFormBorderStyle::bsDialog) {
        // A plain window, not Qt::Dialog: that would make it transient for
        // the whole application and keep it above the main window.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    } else {
        setWindowFlags(Qt::Window);
    }
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
}

void TForm::SetOuterSize(int width, int height) {
    outerSize_ = QSize(width, height);
    resize(outerSize_);
}

void TForm::SetClientSize(int width, int height) {
    outerSize_ = QSize();
    resize(width, height);
}

void TForm::SetAutoScroll(bool autoScroll) {
    autoScroll_ = autoScroll;
    const auto policy = autoScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scrollArea_->setHorizontalScrollBarPolicy(policy);
    scrollArea_->setVerticalScrollBarPolicy(policy);
}

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

void TForm::Hide() {
    hide();
}

void TForm::showEvent(QShowEvent* event) {
    // Sent before the window is mapped, so the first placement is never seen.
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        PrepareFirstShowing();
    }
    QWidget::showEvent(event);
}

void TForm::PrepareFirstShowing() {
    if (autoScroll_) client_->setMinimumSize(ControlsExtent());
    if (outerSize_.isValid()) resize(outerSize_ - (OuterSize(this) - size()));
    if (borderStyle_ == TFormBorderStyle::bsDialog) setFixedSize(size());
    if (position_ == TPosition::poScreenCenter) CentreOnScreen(this);
}

QSize TForm::ControlsExtent() const {
    const QRect controls = client_->childrenRect();
    return {controls.x() + controls.width(), controls.y() + controls.height()};
}

void TForm::closeEvent(QCloseEvent* event) {
    if (Application && Application->MainForm() == this) {
        event->ignore();
        Application->Terminate();
    } else {
        event->accept();
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEnter(*event)) {
        for (QPushButton* candidate : findChildren<QPushButton*>()) {
            auto* button = dynamic_cast<TButton*>(candidate);
            if (button && button->Default() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
