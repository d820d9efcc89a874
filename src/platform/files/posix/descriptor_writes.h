#pragma once

#include "platform/files/file_services.h"

#include <cstddef>

// What every POSIX writer of the file services does the same way: the
// results stream, the command line's outputs and the durable files.
namespace files {

// Writes all `count` bytes, counting in `written` those the file took;
// error::kSuccess, or the reason it stopped short. A call broken off by a
// signal goes on; a standard output its owner left non-blocking is waited
// on; a file that takes no bytes at all (write() returning 0) is a failure,
// never a loop without end.
ErrorCode WriteAll(int descriptor, const char* bytes, std::size_t count, std::size_t& written);

// Takes the file for this writer alone: a second writer, in this process
// or another, is refused with error::kSharingViolation. The lock stands in
// for Windows' sharing for reading only; readers take none and are let in.
ErrorCode LockForSoleWriter(int descriptor);

}  // namespace files
