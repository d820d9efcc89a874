#pragma once

#include <windows.h>

namespace vcl::win32 {

// A native window of the layer's own, destroyed with its holder. Its messages
// stop reaching their target first, so that nothing the window is told while
// it goes reaches an object that is half gone. Hold it as the first member
// that can fail to be made, so that a constructor that throws afterwards
// still takes the window down.
class OwnedWindow {
public:
    OwnedWindow() = default;
    explicit OwnedWindow(HWND window) noexcept : window_(window) {}
    OwnedWindow(OwnedWindow&& other) noexcept : window_(other.window_) { other.window_ = nullptr; }
    // Takes down the window held until now.
    OwnedWindow& operator=(OwnedWindow&& other) noexcept;
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow();

    HWND Get() const noexcept { return window_; }

private:
    HWND window_ = nullptr;
};

}  // namespace vcl::win32
