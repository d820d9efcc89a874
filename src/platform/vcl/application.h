#pragma once

#include "platform/vcl/long_task.h"
#include "platform/vcl/message_pump.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TForm;

namespace vcl {
class ApplicationPeer;
}

// The application object: owns the forms, runs the event loop until the
// terminate flag is set, and reports exceptions that escape event handlers.
// One exists at a time, reachable as `Application`.
class TApplication {
public:
    TApplication();
    // Exit: hides every window, destroys the forms (the last created first),
    // then lets go of the windowing system.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Connects to the windowing system and takes the title from the running
    // executable. Reads no command line.
    void Initialize();

    // Creates a form, owned by the application, into `reference`. The first
    // form created becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and handles messages until the terminate flag is set.
    void Run();

    // The message pump: handles the pending messages and returns without
    // waiting. Cheap enough to call before every step of a computation.
    void ProcessMessages() { pump_.Pump(); }

    // Asks the application to end: a quit request is queued, and whichever
    // loop takes it (the event loop or a pump) sets the terminate flag.
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }

    const std::string& Title() const noexcept { return title_; }
    // The reverse-DNS id of the desktop entry the program is installed under,
    // such as "org.example.Tool", so that the desktop ties its windows (taskbar
    // entry, icon, progress) to that entry. After Initialize().
    void SetDesktopEntry(std::string_view id);
    TForm* MainForm() const noexcept { return mainForm_; }

    // A long task is under way until HideProgress(): where the desktop shows
    // progress on the program's entry it shows `fraction` (0 to 1), read at
    // the pump's periodic passes (LongTask has the rules). A task that ends
    // by an exception (HideProgress() called while it unwinds, or while it is
    // being handled) marks the entry failed while that exception's error
    // report is up.
    void ShowProgress(std::function<double()> fraction);
    void HideProgress() noexcept;

    // While busy the end of the user's session asks the user first, showing
    // `reason` where the system shows one.
    void SetBusy(std::string_view reason);
    void ClearBusy() noexcept;

    // Reports the exception being handled in the standard error report. Call
    // only from inside a catch block.
    void HandleException();

    // For the platform folder and the message windows.
    vcl::ApplicationPeer& Peer() const noexcept { return *peer_; }
    // For the timing drivers: how the pump spaces its passes.
    const MessagePump& PumpState() const noexcept { return pump_; }

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void PumpPass();

    std::unique_ptr<vcl::ApplicationPeer> peer_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string title_;
    MessagePump pump_;
    LongTask task_;
    // A task ended by an exception whose error report has not come yet.
    bool taskFailed_ = false;
};

extern TApplication* Application;
