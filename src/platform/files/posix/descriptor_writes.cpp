#include "platform/files/posix/descriptor_writes.h"

#include "platform/files/posix/errno_translation.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace files {

namespace {

// A standard output its owner left non-blocking refuses a write to a full
// pipe with EAGAIN; waiting for room is what a blocking one would have done.
void WaitForRoom(int descriptor) {
    pollfd waiting{descriptor, POLLOUT, 0};
    ::poll(&waiting, 1, -1);
}

}  // namespace

ErrorCode WriteAll(int descriptor, const char* bytes, std::size_t count, std::size_t& written) {
    written = 0;
    while (written < count) {
        const ssize_t result = ::write(descriptor, bytes + written, count - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            WaitForRoom(descriptor);
        } else if (result < 0 && errno != EINTR) {
            return WindowsErrorFromErrno(errno);
        } else if (result == 0) {
            // write() returns 0 for a non-empty buffer only when the file takes no more.
            return error::kGenFailure;
        }
    }
    return error::kSuccess;
}

// The lock belongs to the open file description, not to the process, so a
// second open in this process is refused as well as one from another.
ErrorCode LockForSoleWriter(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return error::kSuccess;
    return errno == EAGAIN || errno == EACCES ? error::kSharingViolation
                                              : WindowsErrorFromErrno(errno);
}

}  // namespace files
