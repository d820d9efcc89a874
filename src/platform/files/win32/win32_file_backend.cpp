#include "platform/files/file_backend.h"

#include <windows.h>

namespace files {

namespace {

// kernel32 itself: its sharing rule refuses a second writer, and its error
// codes are already the numbering the seam speaks.
class Win32Backend final : public Backend {
public:
    Handle CreateForWriting(const char* fileName) override {
        const HANDLE file = ::CreateFileA(fileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) RecordLastError();
        return file;
    }

    // CreateFile never waits for a pipe's other end: a named pipe without its
    // server is refused at once either way, so the command line's create is
    // the window's.
    Handle CreateForStreaming(const char* fileName) override { return CreateForWriting(fileName); }

    Handle OpenStandardOutput() override {
        HANDLE duplicate = INVALID_HANDLE_VALUE;
        const HANDLE process = ::GetCurrentProcess();
        if (!::DuplicateHandle(process, ::GetStdHandle(STD_OUTPUT_HANDLE), process, &duplicate, 0,
                               FALSE, DUPLICATE_SAME_ACCESS)) {
            RecordLastError();
            return INVALID_HANDLE_VALUE;
        }
        return duplicate;
    }

    // WriteFile may take part of the bytes and succeed (a pipe, a device): the
    // rest is offered again until a call takes nothing, which is a failure
    // with no code of the system's.
    bool Write(Handle file, const void* bytes, std::uint32_t count,
               std::uint32_t& written) override {
        written = 0;
        while (written < count) {
            DWORD taken = 0;
            if (!::WriteFile(file, static_cast<const char*>(bytes) + written, count - written,
                             &taken, nullptr)) {
                return RecordLastError();
            }
            if (taken == 0) {
                files::SetLastError(error::kSuccess);
                return false;
            }
            written += taken;
        }
        return true;
    }

    bool Close(Handle file) override { return ::CloseHandle(file) || RecordLastError(); }

    bool CutBack(Handle file, std::uint64_t length) override {
        const DWORD type = ::GetFileType(file);
        if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return RecordLastError();
        if (type != FILE_TYPE_DISK) return true;
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(length);
        if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file)) {
            return RecordLastError();
        }
        return true;
    }

private:
    static bool RecordLastError() {
        files::SetLastError(::GetLastError());
        return false;
    }
};

}  // namespace

Backend& SystemBackend() {
    static Win32Backend backend;
    return backend;
}

}  // namespace files
