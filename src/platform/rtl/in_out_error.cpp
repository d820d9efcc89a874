#include "platform/rtl/in_out_error.h"

#include "platform/rtl/exceptions.h"

namespace {

struct KnownError {
    int code;
    const char* message;
};

constexpr KnownError kKnownErrors[] = {
    {2, "File not found"},          {3, "Invalid filename"},          {4, "Too many open files"},
    {5, "File access denied"},      {100, "Read beyond end of file"}, {101, "Disk full"},
    {106, "Invalid numeric input"},
};

}  // namespace

std::string InOutErrorMessage(int code) {
    for (const KnownError& known : kKnownErrors) {
        if (known.code == code) return known.message;
    }
    return "I/O error " + std::to_string(code);
}

void RaiseInOutError(int code) {
    throw EInOutError(code, InOutErrorMessage(code));
}
