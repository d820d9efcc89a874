#pragma once

#include <utility>

// An OpenCL object released by its own release call when it goes: what a
// constructor took is given back whichever later step fails.
template <class Handle, class Release>
class OpenClHeld {
public:
    OpenClHeld() = default;
    OpenClHeld(Handle handle, Release release) noexcept : handle_(handle), release_(release) {}
    ~OpenClHeld() {
        if (handle_ != nullptr) release_(handle_);
    }
    OpenClHeld(OpenClHeld&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), release_(other.release_) {}
    OpenClHeld& operator=(OpenClHeld&& other) noexcept {
        std::swap(handle_, other.handle_);
        std::swap(release_, other.release_);
        return *this;
    }

    Handle Get() const noexcept { return handle_; }

private:
    Handle handle_ = nullptr;
    Release release_ = nullptr;
};
