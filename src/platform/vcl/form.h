#pragma once

#include "platform/vcl/win_control.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {
class FormPeer;
}

// bsSizeable: a sizeable frame with system menu, minimize, maximize and close
// boxes. bsDialog: a fixed dialog frame with the close box only, no icon.
enum class TFormBorderStyle { bsSizeable, bsDialog };
// poScreenCenter centres the form on the primary screen at its first showing only.
enum class TPosition { poDesigned, poScreenCenter };

// A top-level window. Closing the main form asks the application to end and
// leaves the window as it is; closing any other form hides it. Enter that no
// control takes clicks the default button.
class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    const std::string& Caption() const noexcept { return caption_; }
    // Retitles the window at once; the current value changes nothing.
    void SetCaption(std::string_view caption);

    TFormBorderStyle BorderStyle() const noexcept { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const noexcept { return position_; }
    void SetPosition(TPosition position);

    // The size with frame and title bar.
    void SetOuterSize(int width, int height);
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    // Where the window is now and how large, frame included.
    TBounds OuterBounds() const;

    // On: scroll bars appear while the client area is smaller than the controls' extent.
    bool AutoScroll() const noexcept { return autoScroll_; }
    void SetAutoScroll(bool autoScroll);

    // Shows the form, or brings it to the front if visible, and activates it.
    void Show();
    void Hide();
    bool Showing() const;
    // What the close box does.
    void Close();

    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int result) noexcept { modalResult_ = result; }

    // Clicks the default button if there is a visible one; false if not.
    bool ClickDefaultButton();

    // Takes ownership of a component that is not a control, such as a menu.
    void InsertComponent(TObject* component);

    vcl::FormPeer& FormPeer() const noexcept;

protected:
    void TabOrderChanged() override;

private:
    void PrepareFirstShowing();
    TSize ControlsExtent() const;

    std::vector<std::unique_ptr<TObject>> components_;
    std::string caption_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TPosition position_ = TPosition::poDesigned;
    TSize outerSize_;
    bool autoScroll_ = false;
    bool shownBefore_ = false;
    int modalResult_ = 0;
};
