#include "platform/vcl/form.h"
#include "platform/vcl/qt/accessible_role.h"
#include "platform/vcl/qt/child_scroller.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"
#include "platform/vcl/qt/x11_frame_extents.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWindow>

#include <optional>

namespace vcl {

namespace {

bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const auto held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return enter && held == Qt::NoModifier;
}

// The top-level window of a form, its controls right inside it.
class FormWindow final : public qt::AccessibleRole, public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {}

    QAccessible::Role Role() const override {
        return dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    void SetScrollExtent(TSize extent) { scroller_.SetExtent({extent.Width, extent.Height}); }

    // The frame the window system puts around the window. An X11 window
    // manager tells it only once the window is mapped unless asked before;
    // without one there is none. Asked once per native window: one that never
    // answers costs the whole wait each time.
    QMargins Frame() {
        winId();
        const QMargins reported = windowHandle()->frameMargins();
        if (!reported.isNull() || isVisible()) return reported;
        if (!frameAsked_) {
            requestedFrame_ = qt::RequestFrameExtents(*windowHandle());
            frameAsked_ = true;
        }
        return requestedFrame_.value_or(QMargins());
    }

    // A new frame style makes a new native window, whose frame is asked for anew.
    void ForgetFrame() {
        frameAsked_ = false;
        requestedFrame_.reset();
    }

    bool dialog = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        form_.Close();
    }

    // Enter that no control took clicks the default button.
    void keyPressEvent(QKeyEvent* event) override {
        if (IsPlainEnter(*event) && form_.ClickDefaultButton()) return;
        QWidget::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        scroller_.Update();
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!scroller_.TakeWheel(*event)) QWidget::wheelEvent(event);
    }

    // Tab into a control scrolled out of sight scrolls it into sight.
    bool focusNextPrevChild(bool next) override {
        const bool moved = QWidget::focusNextPrevChild(next);
        if (QWidget* focused = focusWidget(); moved && focused) scroller_.ScrollIntoSight(*focused);
        return moved;
    }

private:
    TForm& form_;
    qt::ChildScroller scroller_{*this};
    bool frameAsked_ = false;
    std::optional<QMargins> requestedFrame_;
};

class QtFormPeer final : public qt::WidgetPeer<FormPeer, FormWindow> {
public:
    explicit QtFormPeer(TForm& form) : WidgetPeer(new FormWindow(form)) {}

    // A form's place and size are its outer ones, not bounds in a parent.
    void SetBounds(const TBounds&) override {}
    void SetText(std::string_view text) override { widget_->setWindowTitle(ToQString(text)); }
    void SetTabStop(bool) override {}

    void SetBorderStyle(TFormBorderStyle style) override {
        widget_->dialog = style == TFormBorderStyle::bsDialog;
        widget_->ForgetFrame();
        if (widget_->dialog) {
            // A plain window, not Qt::Dialog: that would make it transient for
            // the whole application and keep it above the main window.
            widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        } else {
            widget_->setWindowFlags(Qt::Window);
        }
    }

    void SetOuterSize(TSize size) override {
        const QMargins frame = widget_->Frame();
        widget_->resize(size.Width - frame.left() - frame.right(),
                        size.Height - frame.top() - frame.bottom());
    }

    // A dialog's size is fixed from the start: window managers frame a window
    // they cannot resize differently, and the frame is asked for before showing.
    void SetClientSize(TSize size) override {
        if (widget_->dialog) {
            widget_->setFixedSize(size.Width, size.Height);
        } else {
            widget_->resize(size.Width, size.Height);
        }
    }

    TSize ClientSize() const override { return {widget_->width(), widget_->height()}; }

    TBounds OuterBounds() const override {
        const QMargins frame = widget_->Frame();
        const QRect outer = widget_->geometry().marginsAdded(frame);
        return {outer.x(), outer.y(), outer.width(), outer.height()};
    }

    // By the client's place: before the window is mapped, Qt knows no frame to
    // place by, though the window manager may already have told it.
    void MoveOuterTo(TPoint topLeft) override {
        const QMargins frame = widget_->Frame();
        widget_->setGeometry(
            QRect(QPoint(topLeft.X + frame.left(), topLeft.Y + frame.top()), widget_->size()));
    }

    void SetScrollExtent(TSize extent) override { widget_->SetScrollExtent(extent); }

    void SetTabChain(const std::vector<WinControlPeer*>& chain) override {
        for (std::size_t i = 1; i < chain.size(); ++i) {
            QWidget::setTabOrder(WidgetOfPeer(*chain[i - 1]), WidgetOfPeer(*chain[i]));
        }
    }

    void ShowAndActivate(WinControlPeer* firstFocus) override {
        if (widget_->dialog) widget_->setFixedSize(widget_->size());
        if (firstFocus) WidgetOfPeer(*firstFocus)->setFocus();
        widget_->show();
        widget_->raise();
        widget_->activateWindow();
    }

    void Hide() override { widget_->hide(); }
    bool Showing() const override { return widget_->isVisible(); }

private:
    static QWidget* WidgetOfPeer(WinControlPeer& peer) {
        return dynamic_cast<qt::WidgetHolder&>(peer).Widget();
    }
};

}  // namespace

std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) {
    return std::make_unique<QtFormPeer>(form);
}

}  // namespace vcl
