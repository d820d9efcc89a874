#include "platform/vcl/form.h"
#include "platform/vcl/qt/accessible_role.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"
#include "platform/vcl/qt/x11_frame_extents.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace vcl {

namespace {

bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const auto held =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return enter && held == Qt::NoModifier;
}

// The top-level window of a form. Its controls are its own children, so that
// assistive tools find them right inside the window; when it is given an
// extent and is smaller than that, scroll bars appear and move the controls.
class FormWindow final : public qt::AccessibleRole, public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {}

    QAccessible::Role Role() const override {
        return dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    void SetScrollExtent(TSize extent) {
        extent_ = QSize(extent.Width, extent.Height);
        UpdateScrolling();
    }

    // The frame the window system puts around the window. An X11 window
    // manager tells it only once the window is mapped unless asked before;
    // without one there is none.
    QMargins Frame() {
        winId();
        const QMargins reported = windowHandle()->frameMargins();
        if (!reported.isNull() || isVisible()) return reported;
        if (!requestedFrame_) requestedFrame_ = qt::RequestFrameExtents(*windowHandle());
        return requestedFrame_.value_or(QMargins());
    }

    // A new frame style makes a new native window, whose frame is asked for anew.
    void ForgetFrame() { requestedFrame_.reset(); }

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
        UpdateScrolling();
    }

    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = vertical_ && vertical_->isVisible() ? vertical_ : horizontal_;
        if (bar && bar->isVisible()) {
            QCoreApplication::sendEvent(bar, event);
        } else {
            QWidget::wheelEvent(event);
        }
    }

    // Tab into a control scrolled out of sight scrolls it into sight.
    bool focusNextPrevChild(bool next) override {
        const bool moved = QWidget::focusNextPrevChild(next);
        if (QWidget* focused = focusWidget(); moved && focused) ScrollIntoSight(*focused);
        return moved;
    }

private:
    // Each bar takes room from the other direction, which may then need one too.
    void UpdateScrolling() {
        const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool across = false;
        bool down = false;
        if (!extent_.isEmpty()) {
            for (int pass = 0; pass < 2; ++pass) {
                across = width() - (down ? thickness : 0) < extent_.width();
                down = height() - (across ? thickness : 0) < extent_.height();
            }
        }
        const QSize view(width() - (down ? thickness : 0), height() - (across ? thickness : 0));
        Place(horizontal_, Qt::Horizontal, across, extent_.width() - view.width(), view.width(),
              QRect(0, view.height(), view.width(), thickness));
        Place(vertical_, Qt::Vertical, down, extent_.height() - view.height(), view.height(),
              QRect(view.width(), 0, thickness, view.height()));
        ScrollTo(QPoint(across ? horizontal_->value() : 0, down ? vertical_->value() : 0));
    }

    // Bars are made only once a form needs one.
    void Place(QScrollBar*& bar, Qt::Orientation orientation, bool shown, int range, int page,
               const QRect& bounds) {
        if (!shown) {
            if (bar) bar->hide();
            return;
        }
        if (!bar) {
            bar = new QScrollBar(orientation, this);
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                ScrollTo(QPoint(horizontal_ && horizontal_->isVisible() ? horizontal_->value() : 0,
                                vertical_ && vertical_->isVisible() ? vertical_->value() : 0));
            });
        }
        bar->setRange(0, range);
        bar->setPageStep(page);
        bar->setSingleStep(std::max(1, page / 10));
        bar->setGeometry(bounds);
        bar->raise();
        bar->show();
    }

    void ScrollTo(QPoint offset) {
        const QPoint shift = offset_ - offset;
        if (shift.isNull()) return;
        for (QObject* child : children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && control != horizontal_ && control != vertical_) {
                control->move(control->pos() + shift);
            }
        }
        offset_ = offset;
    }

    void ScrollIntoSight(QWidget& focused) {
        QWidget* control = &focused;
        while (control->parentWidget() && control->parentWidget() != this) {
            control = control->parentWidget();
        }
        if (control->parentWidget() != this) return;
        const QRect shown(
            QPoint(0, 0),
            QSize(vertical_ && vertical_->isVisible() ? vertical_->x() : width(),
                  horizontal_ && horizontal_->isVisible() ? horizontal_->y() : height()));
        const QRect place = control->geometry();
        if (horizontal_ && horizontal_->isVisible()) {
            if (place.left() < 0) horizontal_->setValue(horizontal_->value() + place.left());
            if (place.right() >= shown.width())
                horizontal_->setValue(horizontal_->value() + place.right() - shown.width() + 1);
        }
        if (vertical_ && vertical_->isVisible()) {
            if (place.top() < 0) vertical_->setValue(vertical_->value() + place.top());
            if (place.bottom() >= shown.height())
                vertical_->setValue(vertical_->value() + place.bottom() - shown.height() + 1);
        }
    }

    TForm& form_;
    QSize extent_;
    QPoint offset_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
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
