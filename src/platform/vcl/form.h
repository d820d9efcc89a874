#pragma once

#include <QSize>
#include <QWidget>

#include <string>
#include <string_view>

class QScrollArea;

enum class TFormBorderStyle { bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Controls go on ClientArea(), which scrolls when the
// form is smaller than its controls' extent and AutoScroll is on. Closing
// the main form asks the application to end and leaves the window as it is;
// closing any other form hides it.
class TForm : public QWidget {
public:
    TForm();

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // bsDialog: fixed size, title bar with the close box only.
    void SetBorderStyle(TFormBorderStyle style);
    // poScreenCenter centres the form at its first showing only.
    void SetPosition(TPosition position);
    // The size with frame and title bar. The frame is taken as the window
    // system reports it when the form is first shown; X11 window managers
    // report theirs only once the window is mapped, so there the frame comes
    // on top of this size.
    void SetOuterSize(int width, int height);
    void SetClientSize(int width, int height);
    void SetAutoScroll(bool autoScroll);

    QWidget* ClientArea() const noexcept { return client_; }

    // Shows the form, or brings it to the front if visible, and activates it.
    void Show();
    void Hide();

    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int result) noexcept { modalResult_ = result; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Enter that no control took clicks the default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PrepareFirstShowing();
    QSize ControlsExtent() const;

    QScrollArea* scrollArea_;
    QWidget* client_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TPosition position_ = TPosition::poDesigned;
    QSize outerSize_;
    bool autoScroll_ = false;
    bool shownBefore_ = false;
    int modalResult_ = 0;
};
