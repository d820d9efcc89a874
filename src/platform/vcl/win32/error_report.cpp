/*
 * Shows an error in a message box and returns once the user has closed it.
 */
#include "platform/vcl/win32/error_report.h"

#include "platform/vcl/win32/application_window.h"
#include "platform/vcl/win32/modal_scope.h"
#include "platform/vcl/win32/utf16.h"

#include <windows.h>

namespace vcl::win32 {

void ShowErrorBox(std::string_view title, std::string_view text) {
    // Stands until the function returns, so it spans the whole box.
    ModalScope modal(nullptr);
    MessageBoxW(ApplicationWindowHandle(), ToUtf16(text).c_str(), ToUtf16(title).c_str(),
                MB_OK | MB_ICONSTOP | MB_APPLMODAL);
}

}  // namespace vcl::win32
