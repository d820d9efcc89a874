#pragma once

namespace vcl::win32 {

// What the application asks of a form's window beyond the component layer's words.
class FormWindow {
public:
    // The next showing comes up this way (SW_SHOWMAXIMIZED) instead of
    // normally, in one step, so that the window manager never sees it otherwise.
    virtual void ShowNextAs(int showCommand) = 0;

protected:
    ~FormWindow() = default;
};

}  // namespace vcl::win32
