/*
 * Carries a program from start to exit. Initialize makes the peer that showing, progress and error
 * reports go through, so it comes before them; forms are then adopted, and Run blocks until
 * terminated_ is set. The peer sets that flag through one of the callbacks it was given and passes
 * exceptions to HandleException through the other. During a computation the pump's passes handle
 * messages and publish the progress of task_, and HideProgress leaves a failure in taskFailed_ for
 * the next report.
 */
#include "platform/vcl/application.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application_title.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"

#include <exception>
#include <new>
#include <utility>

TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
}

TApplication::~TApplication() {
    // Popping from the back fixes the order of destruction, which clear() would leave open.
    for (const auto& form : forms_) form->Hide();
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
    peer_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::SetDesktopEntry(std::string_view id) {
    peer_->SetDesktopEntry(id);
}

void TApplication::Initialize() {
    peer_ =
        vcl::CreateApplicationPeer({[this] { HandleException(); }, [this] { terminated_ = true; }});
    title_ = ApplicationTitleFromFileName(
        peer_->ExecutableFileName(),
        [this](std::string_view text) { return peer_->LowerCase(text); });
    peer_->SetTitle(title_);
    pump_.SetPass([this] { PumpPass(); });
}

void TApplication::PumpPass() {
    peer_->HandlePendingMessages();
    if (const std::optional<double> fraction = task_.DueProgress(LongTask::Clock::now())) {
        peer_->ShowProgress(*fraction);
    }
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_) peer_->ShowMainForm(*mainForm_);
    while (!terminated_) peer_->WaitAndHandleMessages();
}

void TApplication::Terminate() {
    peer_->PostQuitRequest();
}

void TApplication::ShowProgress(std::function<double()> fraction) {
    // A failure left by an earlier task must not mark the report of this one.
    taskFailed_ = false;
    task_.Begin(std::move(fraction), LongTask::Clock::now());
}

void TApplication::HideProgress() noexcept {
    if (!task_.Running()) return;
    peer_->HideProgress();
    // The count catches a call from a destructor during unwinding; current_exception() catches one
    // inside a catch block, where the count has already dropped.
    taskFailed_ = std::uncaught_exceptions() > 0 || std::current_exception() != nullptr;
    if (task_.End(LongTask::Clock::now(), peer_->ProgramActive())) peer_->RequestAttention();
}

void TApplication::SetBusy(std::string_view reason) {
    peer_->SetBusy(reason);
}

void TApplication::ClearBusy() noexcept {
    peer_->ClearBusy();
}

namespace {

// The program's entry marked failed for as long as the report of a failed task is up.
class FailureMark {
public:
    FailureMark(vcl::ApplicationPeer& peer, bool shown) : peer_(peer), shown_(shown) {
        if (shown_) peer_.ShowFailure(true);
    }
    ~FailureMark() {
        if (shown_) peer_.ShowFailure(false);
    }
    FailureMark(const FailureMark&) = delete;
    FailureMark& operator=(const FailureMark&) = delete;

private:
    vcl::ApplicationPeer& peer_;
    bool shown_;
};

}  // namespace

void TApplication::HandleException() {
    // Taking the flag down here gives the mark to one report only, and the object's scope keeps it
    // up until that report returns.
    const FailureMark failure(*peer_, std::exchange(taskFailed_, false));
    try {
        // Rethrowing sorts the current exception by type; with none being handled, this would end
        // the program.
        throw;
    } catch (const Exception& e) {
        ShowErrorReport(e.Message());
    } catch (const std::bad_alloc&) {
        ShowErrorReport(EOutOfMemory().Message());
    } catch (const std::exception& e) {
        ShowErrorReport(e.what());
    } catch (...) {
        ShowErrorReport("Unknown exception");
    }
}
