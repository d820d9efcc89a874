#include "platform/files/file_backend.h"

#include "platform/files/posix/descriptor_writes.h"
#include "platform/files/posix/errno_translation.h"

#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// A descriptor is kept one above its value, so that no open file gets the
// null handle and kInvalidHandleValue (all bits set) never names one.
Handle HandleFromDescriptor(int descriptor) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(descriptor) + 1);
}

// -1 for a handle that no descriptor was turned into. The null handle wraps
// around to the largest value and is turned away with the others.
int DescriptorFromHandle(Handle handle) {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle) - 1;
    if (value > static_cast<std::uintptr_t>(INT_MAX)) return -1;
    return static_cast<int>(value);
}

Handle RefuseCreate(ErrorCode errorCode) {
    SetLastError(errorCode);
    return kInvalidHandleValue;
}

bool Refuse(ErrorCode errorCode) {
    SetLastError(errorCode);
    return false;
}

// With O_CREAT the file itself cannot be missing, so ENOENT means a directory
// on the way is, which Windows calls a missing path.
ErrorCode CreateErrorFromErrno(int errorNumber) {
    return errorNumber == ENOENT ? TranslatedAs(ENOENT, error::kPathNotFound)
                                 : WindowsErrorFromErrno(errorNumber);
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

// Only a regular file has contents to guard and to cut; devices such as
// /dev/full are neither locked nor truncated, as open(O_TRUNC) leaves them.
ErrorCode TakeSoleOwnership(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return WindowsErrorFromErrno(errno);
    if (!S_ISREG(status.st_mode)) return error::kSuccess;
    if (const ErrorCode refusal = LockForSoleWriter(descriptor); refusal != error::kSuccess) {
        return refusal;
    }
    if (::ftruncate(descriptor, 0) != 0) return WindowsErrorFromErrno(errno);
    return error::kSuccess;
}

// A named pipe without a reader refuses the non-blocking open (ENXIO), and
// only then is it opened again waiting: a regular file is never opened
// blocking, so what happens to it stays the window's rule. A signal breaks
// off the wait (the stop handlers do not restart calls).
int OpenForStreaming(const char* fileName) {
    const int descriptor = OpenForWriting(fileName);
    if (descriptor >= 0 || errno != ENXIO) return descriptor;
    const int waited = ::open(fileName, O_WRONLY | O_CLOEXEC);
    if (waited < 0 && errno == EINTR) errno = ECANCELED;
    return waited;
}

Handle TakeOwnershipOf(int descriptor) {
    if (const ErrorCode refusal = TakeSoleOwnership(descriptor); refusal != error::kSuccess) {
        ::close(descriptor);
        return RefuseCreate(refusal);
    }
    return HandleFromDescriptor(descriptor);
}

ErrorCode OpenErrorFromErrno(int errorNumber) {
    return errorNumber == ECANCELED ? TranslatedAs(ECANCELED, error::kOperationAborted)
                                    : CreateErrorFromErrno(errorNumber);
}

class PosixBackend final : public Backend {
public:
    Handle CreateForWriting(const char* fileName) override {
        const int descriptor = OpenForWriting(fileName);
        if (descriptor < 0) return RefuseCreate(CreateErrorFromErrno(errno));
        return TakeOwnershipOf(descriptor);
    }

    Handle CreateForStreaming(const char* fileName) override {
        const int descriptor = OpenForStreaming(fileName);
        if (descriptor < 0) return RefuseCreate(OpenErrorFromErrno(errno));
        return TakeOwnershipOf(descriptor);
    }

    Handle OpenStandardOutput() override {
        const int descriptor = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0) return RefuseCreate(WindowsErrorFromErrno(errno));
        return HandleFromDescriptor(descriptor);
    }

    bool Write(Handle file, const void* bytes, std::uint32_t count,
               std::uint32_t& written) override {
        written = 0;
        const int descriptor = DescriptorFromHandle(file);
        if (descriptor < 0) return Refuse(error::kInvalidHandle);
        std::size_t taken = 0;
        const ErrorCode refusal = WriteAll(descriptor, static_cast<const char*>(bytes), count, taken);
        written = static_cast<std::uint32_t>(taken);
        return refusal == error::kSuccess || Refuse(refusal);
    }

    bool Close(Handle file) override {
        const int descriptor = DescriptorFromHandle(file);
        if (descriptor < 0) return Refuse(error::kInvalidHandle);
        // Linux lets go of the descriptor even when close() reports EINTR.
        if (::close(descriptor) != 0 && errno != EINTR) return Refuse(WindowsErrorFromErrno(errno));
        return true;
    }

    // Shortening is allowed past a file-size limit and frees room on a full disk.
    bool CutBack(Handle file, std::uint64_t length) override {
        const int descriptor = DescriptorFromHandle(file);
        if (descriptor < 0) return Refuse(error::kInvalidHandle);
        struct stat status {};
        if (::fstat(descriptor, &status) != 0) return Refuse(WindowsErrorFromErrno(errno));
        if (!S_ISREG(status.st_mode)) return true;
        const auto end = static_cast<off_t>(length);
        if (::ftruncate(descriptor, end) != 0 || ::lseek(descriptor, end, SEEK_SET) < 0) {
            return Refuse(WindowsErrorFromErrno(errno));
        }
        return true;
    }
};

}  // namespace

Backend& SystemBackend() {
    static PosixBackend backend;
    return backend;
}

}  // namespace files
