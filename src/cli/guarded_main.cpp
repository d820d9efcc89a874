#include "cli/guarded_main.h"

#include "command_line/messages.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"

#include <exception>
#include <new>
#include <string>

namespace {

constexpr char kOutOfMemoryText[] = "Out of memory.";

// The words for the exception being handled.
std::string TextOfCurrentException() {
    try {
        throw;
    } catch (const Exception& failure) {
        return ErrorReportText(failure.Message());
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryText;
    } catch (const std::exception& failure) {
        return ErrorReportText(failure.what());
    } catch (...) {
        return "Unknown failure.";
    }
}

}  // namespace

// Building the text takes memory too; without it the words are the lack of it.
int ComplainOfEscapedException(std::FILE* messages) noexcept {
    try {
        return Complain(messages, TextOfCurrentException(), kExitFailure);
    } catch (...) {
        return Complain(messages, kOutOfMemoryText, kExitFailure);
    }
}
