#pragma once

#include <cstdint>
#include <string>

// The file services the results stream is written against: create, write,
// close and the last error, with kernel32's meaning and error numbering. Each
// call forwards to the current Backend (file_backend.h). The names are the
// seam's own, so that they never meet <windows.h>'s.
namespace files {

using Handle = void*;
using ErrorCode = std::uint32_t;

inline const Handle kInvalidHandleValue = reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1));

// Error codes in the Windows numbering; other systems' codes are translated into these.
namespace error {
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFileNotFound = 2;
inline constexpr ErrorCode kPathNotFound = 3;
inline constexpr ErrorCode kTooManyOpenFiles = 4;
inline constexpr ErrorCode kAccessDenied = 5;
inline constexpr ErrorCode kInvalidHandle = 6;
inline constexpr ErrorCode kNotEnoughMemory = 8;
inline constexpr ErrorCode kGenFailure = 31;
inline constexpr ErrorCode kSharingViolation = 32;
inline constexpr ErrorCode kBrokenPipe = 109;
inline constexpr ErrorCode kInvalidParameter = 87;
inline constexpr ErrorCode kDiskFull = 112;
inline constexpr ErrorCode kFilenameTooLong = 206;
inline constexpr ErrorCode kFileTooLarge = 223;
inline constexpr ErrorCode kNoData = 232;  // the reading end of a pipe is gone
inline constexpr ErrorCode kOperationAborted = 995;  // a signal broke off a wait
}  // namespace error

// Creates the file, or empties an existing one, and opens it for writing,
// shared for reading only: while the handle is held a second writer is
// refused with error::kSharingViolation and the file is left as it is.
// kInvalidHandleValue on failure, with the reason in LastError().
Handle CreateForWriting(const char* fileName);
// For the command line: a regular file as CreateForWriting makes it; a named
// pipe or a device opened and written as a shell's redirection would, waiting
// for a reader to come and for room in a full pipe. A signal that breaks off
// the wait for the reader fails the call with error::kOperationAborted, so
// that the caller can look at why before it tries again.
// kInvalidHandleValue on failure, with the reason in LastError().
Handle CreateForStreaming(const char* fileName);
// A handle of its own on the process's standard output, for writing: Close
// lets go of it and leaves the standard output itself open.
// kInvalidHandleValue on failure, with the reason in LastError().
Handle OpenStandardOutput();
// Hands `count` bytes to the file; `written` receives how many it took. A
// file that takes fewer fails the call, with the system's reason in
// LastError(), or error::kSuccess where the system gave none.
bool Write(Handle file, const void* bytes, std::uint32_t count, std::uint32_t& written);
bool Close(Handle file);
// Cuts a regular file back to its first `length` bytes, so that what a failed
// write left of a block goes again; a pipe or a device keeps what it took
// and succeeds. Moves the file's position to the new end.
bool CutBack(Handle file, std::uint64_t length);

// The code of the calling thread's last failed call.
ErrorCode LastError();
void SetLastError(ErrorCode code);

// What the system itself says of a failure, for the command line's users who
// know their system's words ("No space left on device"): on POSIX those of
// the errno behind the code, on Windows its message text. Not the backend's:
// a code means the same whichever backend failed with it.
std::string SystemErrorText(ErrorCode code);

}  // namespace files
