// Starts as the program does, with a main form shown as the launcher asked,
// and tells through its exit code what came up: for show_request_test, which
// starts it with each show request.

#include "show_request_probe.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/win32/window_peer.h"

#include <windows.h>

int main() {
    TApplication application;
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetOuterSize(244, 203);
    Application->Peer().ShowMainForm(*form);
    Application->Peer().HandlePendingMessages();

    const HWND window = WindowOf(form);
    const HWND owner = GetWindow(window, GW_OWNER);
    int seen = 0;
    if (IsWindowVisible(window)) seen |= kFormVisible;
    if (IsZoomed(window)) seen |= kFormMaximized;
    if (IsIconic(owner)) seen |= kProgramMinimized;
    if (GetActiveWindow() == window) seen |= kFormActive;
    SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (IsWindowVisible(window)) seen |= kFormVisibleAfterRestore;
    return seen;
}
