#include "platform/rtl/exceptions.h"
#include "platform/vcl/button.h"
#include "platform/vcl/win32/taskbar_button.h"
#include "win32_test_support.h"

#include <windows.h>

#include <shobjidl.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using vcl::win32::TaskbarButton;

// A stand-in for the shell's taskbar list that writes down the progress
// calls, "state S" and "value V/T", in the order they came.
class RecordingTaskbarList final : public ITaskbarList3 {
public:
    std::vector<std::string> calls;
    HWND window = nullptr;  // the window every call named, checked once they are all in

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    ULONG References() const noexcept { return references_; }

    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND hwnd, ULONGLONG done,
                                               ULONGLONG total) override {
        Note(hwnd, "value " + std::to_string(done) + "/" + std::to_string(total));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND hwnd, TBPFLAG state) override {
        Note(hwnd, "state " + StateName(state));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HrInit() override { return Unexpected("HrInit"); }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return Unexpected("AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return Unexpected("DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return Unexpected("ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return Unexpected("SetActiveAlt"); }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override {
        return Unexpected("MarkFullscreenWindow");
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return Unexpected("RegisterTab"); }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return Unexpected("UnregisterTab"); }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return Unexpected("SetTabOrder"); }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override {
        return Unexpected("SetTabActive");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Unexpected("ThumbBarAddButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Unexpected("ThumbBarUpdateButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override {
        return Unexpected("ThumbBarSetImageList");
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override {
        return Unexpected("SetOverlayIcon");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override {
        return Unexpected("SetThumbnailTooltip");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override {
        return Unexpected("SetThumbnailClip");
    }

private:
    static std::string StateName(TBPFLAG state) {
        switch (state) {
            case TBPF_NOPROGRESS:
                return "none";
            case TBPF_NORMAL:
                return "normal";
            case TBPF_ERROR:
                return "error";
            default:
                return std::to_string(static_cast<int>(state));
        }
    }

    void Note(HWND hwnd, std::string call) {
        if (window && hwnd != window) call += " on another window";
        calls.push_back(std::move(call));
    }

    HRESULT Unexpected(const char* name) {
        calls.push_back(std::string("unexpected ") + name);
        return E_NOTIMPL;
    }

    ULONG references_ = 0;
};

// The shell as the taskbar tests see it: hands out the recording list (or
// none, as a system without a taskbar does) and writes down each flash request.
class RecordingShell final : public vcl::win32::TaskbarShell {
public:
    RecordingTaskbarList list;
    bool hasTaskbar = true;
    int listsHandedOut = 0;
    std::vector<FLASHWINFO> flashes;

    ITaskbarList3* CreateTaskbarList() override {
        if (!hasTaskbar) return nullptr;
        ++listsHandedOut;
        list.AddRef();
        return &list;
    }
    void FlashWindow(const FLASHWINFO& request) override { flashes.push_back(request); }
};

class TaskbarTest : public Win32Test {
protected:
    TaskbarTest() {
        vcl::win32::SetTaskbarShell(&shell_);
        Application->CreateForm(main_);
        main_->Show();
        application_window_ = ApplicationWindow(main_);
        shell_.list.window = application_window_;
    }
    ~TaskbarTest() override { vcl::win32::SetTaskbarShell(nullptr); }

    // What the shell sends the application window once its button exists.
    void ButtonCreated() {
        SendMessageW(application_window_, TaskbarButton::CreatedMessage(), 0, 0);
    }

    // Pumps as a run does for `milliseconds`, passes and all.
    static void PumpFor(DWORD milliseconds) {
        const ULONGLONG start = GetTickCount64();
        while (GetTickCount64() - start < milliseconds) Application->ProcessMessages();
    }

    std::vector<std::string>& Calls() { return shell_.list.calls; }

    RecordingShell shell_;
    TForm* main_ = nullptr;
    HWND application_window_ = nullptr;
};

TEST_F(TaskbarTest, ATaskShowsItsProgressOnTheButtonAtMostTenTimesASecond) {
    ButtonCreated();
    EXPECT_EQ(shell_.listsHandedOut, 1);
    EXPECT_TRUE(Calls().empty());  // no task, no bar

    double fraction = 0.25;
    Application->ShowProgress([&] { return fraction; });
    Application->ProcessMessages();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"state normal", "value 2500/10000"}));

    fraction = 0.5;
    PumpFor(350);
    const auto updates = Calls().size() - 2;
    EXPECT_GE(updates, 1u);
    EXPECT_LE(updates, 4u);  // 350 ms at ten a second
    EXPECT_EQ(Calls().back(), "value 5000/10000");

    Application->HideProgress();
    EXPECT_EQ(Calls().back(), "state none");
}

TEST_F(TaskbarTest, AButtonMadeDuringATaskShowsItAtOnceAndOneNeverMadeShowsNothing) {
    Application->ShowProgress([] { return 0.125; });
    PumpFor(150);
    EXPECT_EQ(shell_.listsHandedOut, 0);

    // The shell (re)started while the task ran.
    ButtonCreated();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"state normal", "value 1250/10000"}));
    ButtonCreated();
    EXPECT_EQ(shell_.listsHandedOut, 2);
    EXPECT_EQ(Calls().size(), 4u);
    Application->HideProgress();
    EXPECT_EQ(Calls().back(), "state none");
}

TEST_F(TaskbarTest, WithoutATaskbarListNothingChanges) {
    shell_.hasTaskbar = false;
    ButtonCreated();
    Application->ShowProgress([] { return 0.5; });
    PumpFor(150);
    Application->HideProgress();
    EXPECT_TRUE(Calls().empty());
}

TEST(TaskbarButtonTest, TheProgramLetsGoOfTheListWhenItEnds) {
    RecordingShell shell;
    vcl::win32::SetTaskbarShell(&shell);
    {
        TApplication application;
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->Show();
        for (int shellStarts = 0; shellStarts < 2; ++shellStarts) {
            SendMessageW(ApplicationWindow(form), TaskbarButton::CreatedMessage(), 0, 0);
        }
        EXPECT_EQ(shell.list.References(), 1u);
    }
    EXPECT_EQ(shell.list.References(), 0u);
    vcl::win32::SetTaskbarShell(nullptr);
}

// A click whose handler runs a task that fails as a run does: the task ends
// while the exception unwinds, and the exception goes on to the error report.
void RunFailingTask() {
    struct TaskEnd {
        ~TaskEnd() { Application->HideProgress(); }
    };
    Application->ShowProgress([] { return 0.75; });
    const TaskEnd end;
    Application->ProcessMessages();
    throw EOutOfMemory();
}

TEST_F(TaskbarTest, AFailedTaskMarksTheButtonWhileItsErrorReportIsUp) {
    ButtonCreated();
    auto* button = new TButton(main_);
    button->SetBounds(8, 8, 75, 25);
    button->OnClick = [](TObject*) { RunFailingTask(); };
    std::vector<std::string> whileUp;
    ModalAnswerer answerer([&](HWND box) {
        whileUp = Calls();
        PressEnterIn(box);
    });
    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);

    ASSERT_EQ(answerer.Answered(), 1);
    ASSERT_GE(whileUp.size(), 4u);
    EXPECT_EQ(whileUp.front(), "state normal");
    EXPECT_EQ(std::vector<std::string>(whileUp.end() - 3, whileUp.end()),
              (std::vector<std::string>{"state none", "state error", "value 10000/10000"}));
    EXPECT_EQ(Calls().back(), "state none");
    EXPECT_EQ(Calls().size(), whileUp.size() + 1);
}

// A task that ended in order leaves no mark for a later, unrelated error report.
TEST_F(TaskbarTest, AnErrorReportAfterATaskThatEndedInOrderMarksNothing) {
    ButtonCreated();
    Application->ShowProgress([] { return 1.0; });
    Application->ProcessMessages();
    Application->HideProgress();
    const auto calls = Calls();
    auto* button = new TButton(main_);
    button->SetBounds(8, 8, 75, 25);
    button->OnClick = [](TObject*) { throw EOutOfMemory(); };
    ModalAnswerer answerer([](HWND box) { PressEnterIn(box); });
    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
    ASSERT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(Calls(), calls);
}

// The shell's own object under this system takes every call the button makes.
TEST_F(TaskbarTest, TheSystemsTaskbarListAcceptsTheButtonsCalls) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    ITaskbarList3* list = vcl::win32::SystemTaskbarShell().CreateTaskbarList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SetProgressState(application_window_, TBPF_NORMAL), S_OK);
    EXPECT_EQ(list->SetProgressValue(application_window_, 2500, 10000), S_OK);
    EXPECT_EQ(list->SetProgressState(application_window_, TBPF_ERROR), S_OK);
    EXPECT_EQ(list->SetProgressState(application_window_, TBPF_NOPROGRESS), S_OK);
    list->Release();
    CoUninitialize();
}

bool ProgramIsActive() { return Application->Peer().ProgramActive(); }

// Puts a window in front as the user's click would, and clicks again while
// the program has not seen it arrive: on a loaded X server the window
// manager's answer to the previous click can come after this one and take the
// front back. False if it never arrived.
bool ClickToFront(HWND window, const std::function<bool()>& arrived) {
    for (int click = 0; click < 20; ++click) {
        SetForegroundWindow(window);
        if (PumpUntil(arrived, 500)) return true;
    }
    return false;
}

// A window of another program: here one of another thread, which the
// program's own windows never are. It takes the foreground when shown.
class OtherProgramWindow {
public:
    OtherProgramWindow() {
        thread_ = std::thread([this] {
            window_ =
                CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                600, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
            threadId_ = GetCurrentThreadId();
            ready_ = true;
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            DestroyWindow(window_);
        });
        while (!ready_) Sleep(1);
    }
    ~OtherProgramWindow() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    // Brings it to the foreground, as the user's click would, and waits until
    // the program has heard that it lost the activation; false if that never came.
    bool Activate() const {
        return ClickToFront(
            window_, [this] { return GetForegroundWindow() == window_ && GetActiveWindow() == nullptr; });
    }

private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    HWND window_ = nullptr;
    DWORD threadId_ = 0;
};

TEST_F(TaskbarTest, TheProgramIsActiveWhileOneOfItsWindowsIs) {
    ASSERT_TRUE(PumpUntil(ProgramIsActive));
    const OtherProgramWindow other;
    ASSERT_TRUE(other.Activate());
    EXPECT_FALSE(Application->Peer().ProgramActive());
    EXPECT_TRUE(ClickToFront(WindowOf(main_), ProgramIsActive));
}

TEST_F(TaskbarTest, AttentionFlashesTheButtonUntilTheProgramIsActiveAgain) {
    const OtherProgramWindow other;
    ASSERT_TRUE(other.Activate());
    Application->Peer().RequestAttention();
    ASSERT_EQ(shell_.flashes.size(), 1u);
    const FLASHWINFO& flash = shell_.flashes[0];
    EXPECT_EQ(flash.cbSize, sizeof(FLASHWINFO));
    EXPECT_EQ(flash.hwnd, application_window_);
    EXPECT_EQ(flash.dwFlags, static_cast<DWORD>(FLASHW_TRAY | FLASHW_TIMERNOFG));
    EXPECT_EQ(flash.uCount, 0u);

    // The user comes back to the program through its main window, not the button.
    ASSERT_TRUE(ClickToFront(WindowOf(main_), ProgramIsActive));
    ASSERT_TRUE(PumpUntil([&] { return shell_.flashes.size() == 2; }));
    EXPECT_EQ(shell_.flashes[1].hwnd, application_window_);
    EXPECT_EQ(shell_.flashes[1].dwFlags, static_cast<DWORD>(FLASHW_STOP));

    // Coming back again stops nothing more.
    ASSERT_TRUE(other.Activate());
    ASSERT_TRUE(ClickToFront(WindowOf(main_), ProgramIsActive));
    HandlePending();
    EXPECT_EQ(shell_.flashes.size(), 2u);
}

// The rule itself (three seconds, another program in front) is the layer's;
// here, that the program asks through the button when it applies.
TEST_F(TaskbarTest, ATaskOfThreeSecondsThatEndsBehindAnotherProgramFlashesTheButton) {
    const OtherProgramWindow other;
    ASSERT_TRUE(other.Activate());
    Application->ShowProgress([] { return 0.0; });
    PumpFor(100);
    Application->HideProgress();
    EXPECT_TRUE(shell_.flashes.empty());

    Application->ShowProgress([] { return 0.0; });
    PumpFor(3100);
    ASSERT_FALSE(Application->Peer().ProgramActive());
    Application->HideProgress();
    ASSERT_EQ(shell_.flashes.size(), 1u);
    EXPECT_EQ(shell_.flashes[0].dwFlags, static_cast<DWORD>(FLASHW_TRAY | FLASHW_TIMERNOFG));
}

}  // namespace
