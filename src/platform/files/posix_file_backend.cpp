#include "platform/files/file_backend.h"

#include "platform/files/errno_translation.h"

#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor is kept one above its value, so that no open file gets the
// null handle and INVALID_HANDLE_VALUE (all bits set) never names one.
HANDLE HandleFromDescriptor(int descriptor) {
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(descriptor) + 1);
}

// -1 for a handle that no descriptor was turned into. The null handle wraps
// around to the largest value and is turned away with the others.
int DescriptorFromHandle(HANDLE handle) {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle) - 1;
    if (value > static_cast<std::uintptr_t>(INT_MAX)) return -1;
    return static_cast<int>(value);
}

HANDLE RefuseCreate(DWORD errorCode) {
    SetLastError(errorCode);
    return INVALID_HANDLE_VALUE;
}

BOOL Refuse(DWORD errorCode) {
    SetLastError(errorCode);
    return FALSE;
}

// The stand-in honours exactly the create that the results stream makes.
bool IsSupportedCreate(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                       DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile) {
    return fileName != nullptr && desiredAccess == GENERIC_WRITE && shareMode == FILE_SHARE_READ
           && creationDisposition == CREATE_ALWAYS
           && (flagsAndAttributes == 0 || flagsAndAttributes == FILE_ATTRIBUTE_NORMAL)
           && templateFile == nullptr;
}

// With O_CREAT the file itself cannot be missing, so ENOENT means a directory
// on the way is, which Windows calls a missing path.
DWORD CreateErrorFromErrno(int errorNumber) {
    return errorNumber == ENOENT ? ERROR_PATH_NOT_FOUND : WindowsErrorFromErrno(errorNumber);
}

// Not truncating here: a file that another writer holds must stay untouched.
// Non-blocking only while opening, so that a named pipe nobody reads is
// refused at once instead of freezing the window; writes block as usual.
int OpenForWriting(const char* fileName) {
    int descriptor;
    do {
        descriptor = ::open(fileName, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0) ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// The write lock stands in for sharing the file for reading only. It belongs
// to the open file description, not to the process, so a second create in
// this process is refused as well as one from another process. Readers take
// no lock and are let in.
DWORD LockForSoleWriter(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return ERROR_SUCCESS;
    return errno == EAGAIN || errno == EACCES ? ERROR_SHARING_VIOLATION
                                              : WindowsErrorFromErrno(errno);
}

// Only a regular file has contents to guard and to cut; devices such as
// /dev/full are neither locked nor truncated, as open(O_TRUNC) leaves them.
DWORD TakeSoleOwnership(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return WindowsErrorFromErrno(errno);
    if (!S_ISREG(status.st_mode)) return ERROR_SUCCESS;
    if (const DWORD error = LockForSoleWriter(descriptor); error != ERROR_SUCCESS) return error;
    if (::ftruncate(descriptor, 0) != 0) return WindowsErrorFromErrno(errno);
    return ERROR_SUCCESS;
}

DWORD WriteAll(int descriptor, const char* bytes, DWORD count, DWORD& written) {
    while (written < count) {
        const ssize_t result = ::write(descriptor, bytes + written, count - written);
        if (result > 0) {
            written += static_cast<DWORD>(result);
        } else if (result < 0 && errno != EINTR) {
            return WindowsErrorFromErrno(errno);
        } else if (result == 0) {
            // write() returns 0 for a non-empty buffer only when the file takes no more.
            return ERROR_GEN_FAILURE;
        }
    }
    return ERROR_SUCCESS;
}

class PosixBackend final : public FileBackend {
public:
    HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                       void* /*securityAttributes*/, DWORD creationDisposition,
                       DWORD flagsAndAttributes, HANDLE templateFile) override {
        if (!IsSupportedCreate(fileName, desiredAccess, shareMode, creationDisposition,
                               flagsAndAttributes, templateFile)) {
            return RefuseCreate(ERROR_INVALID_PARAMETER);
        }
        const int descriptor = OpenForWriting(fileName);
        if (descriptor < 0) return RefuseCreate(CreateErrorFromErrno(errno));
        if (const DWORD error = TakeSoleOwnership(descriptor); error != ERROR_SUCCESS) {
            ::close(descriptor);
            return RefuseCreate(error);
        }
        return HandleFromDescriptor(descriptor);
    }

    BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
                   void* overlapped) override {
        DWORD written = 0;
        if (bytesWritten != nullptr) *bytesWritten = 0;
        if (overlapped != nullptr) return Refuse(ERROR_INVALID_PARAMETER);
        const int descriptor = DescriptorFromHandle(file);
        if (descriptor < 0) return Refuse(ERROR_INVALID_HANDLE);
        const DWORD error =
            WriteAll(descriptor, static_cast<const char*>(buffer), bytesToWrite, written);
        if (bytesWritten != nullptr) *bytesWritten = written;
        return error == ERROR_SUCCESS ? TRUE : Refuse(error);
    }

    BOOL CloseHandle(HANDLE object) override {
        const int descriptor = DescriptorFromHandle(object);
        if (descriptor < 0) return Refuse(ERROR_INVALID_HANDLE);
        // Linux lets go of the descriptor even when close() reports EINTR.
        if (::close(descriptor) != 0 && errno != EINTR) return Refuse(WindowsErrorFromErrno(errno));
        return TRUE;
    }
};

}  // namespace

FileBackend& PosixFileBackend() {
    static PosixBackend backend;
    return backend;
}
