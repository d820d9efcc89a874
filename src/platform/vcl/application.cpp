#include "platform/vcl/application.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application_title.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"

#include <new>

TApplication* Application = nullptr;

TApplication::TApplication() {
    Application = this;
}

TApplication::~TApplication() {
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
    pump_.SetPass([this] { peer_->HandlePendingMessages(); });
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
    peer_->ShowProgress(std::move(fraction));
}

void TApplication::HideProgress() noexcept {
    peer_->HideProgress();
}

void TApplication::HandleException() {
    try {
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
