#pragma once

// The seam between the component layer and the windowing system below it.
// The component classes keep every property and every rule; a platform folder
// (qt/, win32/) supplies one peer per control and does only what the windowing
// system must: create the native window, show it, draw it, and report the
// user's actions back to the component (TButton::Click, TForm::Close,
// TForm::ClickDefaultButton).

#include "platform/vcl/font.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TButton;
class TEdit;
class TForm;
class TLabel;
class TPanel;

namespace vcl {

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    // In the parent's client coordinates.
    virtual void SetBounds(const TBounds& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // The caption of a form, button or label; the text of an edit box.
    virtual void SetText(std::string_view text) = 0;
};

class WinControlPeer : public ControlPeer {
public:
    virtual void SetTabStop(bool tabStop) = 0;
};

class FormPeer : public WinControlPeer {
public:
    virtual void SetBorderStyle(TFormBorderStyle style) = 0;
    // Frame and title bar included: the platform knows its frame.
    virtual void SetOuterSize(TSize size) = 0;
    virtual void SetClientSize(TSize size) = 0;
    virtual TSize ClientSize() const = 0;
    virtual TBounds OuterBounds() const = 0;
    virtual void MoveOuterTo(TPoint topLeft) = 0;
    // Scroll bars while the client area is smaller than `extent`; none for an empty extent.
    virtual void SetScrollExtent(TSize extent) = 0;
    // The window's tab stops in the order Tab visits them.
    virtual void SetTabChain(const std::vector<WinControlPeer*>& chain) = 0;
    // `firstFocus` (may be null) takes the focus at the first showing; later
    // showings give it back to the control that last had it.
    virtual void ShowAndActivate(WinControlPeer* firstFocus) = 0;
    virtual void Hide() = 0;
    virtual bool Showing() const = 0;
};

class ButtonPeer : public WinControlPeer {
public:
    // The default button is drawn as such.
    virtual void SetDefault(bool isDefault) = 0;
};

class EditPeer : public WinControlPeer {
public:
    virtual std::string Text() const = 0;
};

class LabelPeer : public ControlPeer {
public:
    virtual void SetWordWrap(bool wordWrap) = 0;
    // The size `text` takes in the label's font: wrapped at `wrapWidth`, or on one line for 0.
    virtual TSize MeasureText(std::string_view text, int wrapWidth) const = 0;
    virtual void SetFocusControl(WinControlPeer* control) = 0;
};

class PanelPeer : public WinControlPeer {
public:
    virtual void SetBevels(TBevelCut outer, TBevelCut inner) = 0;
};

std::unique_ptr<FormPeer> CreateFormPeer(TForm& form);
std::unique_ptr<ButtonPeer> CreateButtonPeer(TButton& button, WinControlPeer& parent);
std::unique_ptr<EditPeer> CreateEditPeer(TEdit& edit, WinControlPeer& parent);
std::unique_ptr<LabelPeer> CreateLabelPeer(TLabel& label, WinControlPeer& parent);
std::unique_ptr<PanelPeer> CreatePanelPeer(TPanel& panel, WinControlPeer& parent);

// What the windowing system tells the application object.
struct ApplicationEvents {
    // Called inside a catch block: an exception escaped the handling of a message.
    std::function<void()> handleException;
    // A quit request was taken off the queue, by the event loop or by a pump.
    std::function<void()> quitRequestTaken;
};

class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;

    // The running executable's file name, without its directory.
    virtual std::string ExecutableFileName() const = 0;
    // `text` in lower case, by the platform's rules for every script.
    virtual std::string LowerCase(std::string_view text) const = 0;
    // Where the primary display lies on the desktop.
    virtual TBounds PrimaryScreenBounds() const = 0;
    // Lets the windowing system show the application's title where it names the program.
    virtual void SetTitle(std::string_view title) = 0;
    // Ties the program's windows to the desktop entry it is installed under,
    // named by its reverse-DNS id, where the desktop does that by name.
    virtual void SetDesktopEntry(std::string_view id) = 0;

    // Handles every pending message, as the event loop would, and returns without waiting.
    virtual void HandlePendingMessages() = 0;
    // Waits for at least one message, then handles what is pending.
    virtual void WaitAndHandleMessages() = 0;
    // Queues a quit request behind everything already pending.
    virtual void PostQuitRequest() = 0;
    // The program's entry in the taskbar shows a task's progress, `fraction`
    // (0 to 1), where the desktop offers that, until HideProgress().
    virtual void ShowProgress(double fraction) = 0;
    virtual void HideProgress() noexcept = 0;
    // While the error report of a failed task is up the entry is marked
    // failed, where the desktop offers that.
    virtual void ShowFailure(bool failed) noexcept = 0;
    // Whether the active window on the desktop is one of the program's.
    virtual bool ProgramActive() const noexcept = 0;
    // Asks for the user's attention the way the desktop does it, until the
    // user comes back to the program.
    virtual void RequestAttention() noexcept = 0;
    // While busy the end of the user's session asks the user first, showing
    // `reason` where the system shows one.
    virtual void SetBusy(std::string_view reason) = 0;
    virtual void ClearBusy() noexcept = 0;

    // Shows the main form at start-up, as the launcher asked (normal, maximized, minimized).
    virtual void ShowMainForm(TForm& form) = 0;
    // The simple message window; returns once the user has closed it.
    virtual void ShowMessageWindow(std::string_view title, std::string_view text) = 0;
    // The standard error report; returns once the user has closed it, with the
    // previously active window active again.
    virtual void ShowErrorReport(std::string_view title, std::string_view text) = 0;
};

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(ApplicationEvents events);

}  // namespace vcl
