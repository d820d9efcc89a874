// A file that takes no bytes at all: write() returning 0 for a non-empty
// buffer, as some network and user-space file systems do when full. Every
// writer must fail then rather than ask again forever. This program stands
// in for write() (the executable's own definition comes before the C
// library's), so it is a test program of its own.

#include "platform/files/durable_file.h"
#include "platform/files/file_services.h"
#include "platform/rtl/exceptions.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// The descriptor whose writes take nothing; -1 for none.
std::atomic<int> takesNothing{-1};

}  // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto systemWrite = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    if (descriptor == takesNothing.load() && count > 0) return 0;
    return systemWrite(descriptor, bytes, count);
}

namespace {

// The descriptor the next open of this process gets.
int NextDescriptor() {
    const int probe = ::dup(0);
    ::close(probe);
    return probe;
}

class FileTakingNothingTest : public ::testing::Test {
protected:
    ScratchDirectory scratch_;
    void TearDown() override { takesNothing = -1; }
};

TEST_F(FileTakingNothingTest, TheResultsStreamsWriteFails) {
    takesNothing = NextDescriptor();
    const files::Handle file = files::CreateForWriting("results.txt");
    ASSERT_NE(file, files::kInvalidHandleValue);
    std::uint32_t written = 99;
    EXPECT_FALSE(files::Write(file, "1\t1\t0\r\n", 7, written));
    EXPECT_EQ(files::LastError(), files::error::kGenFailure);
    EXPECT_EQ(written, 0u);
    files::Close(file);
}

TEST_F(FileTakingNothingTest, ADurableAppendFails) {
    takesNothing = NextDescriptor();
    durable::AppendFile file("records.txt");
    EXPECT_THROW(file.Append("steps\t1\t1\t0\r\n"), EInOutError);
}

TEST_F(FileTakingNothingTest, AnAtomicReplaceFailsAndLeavesTheFileAsItWas) {
    durable::ReplaceAtomically("records.txt.resume", "before");
    takesNothing = NextDescriptor();
    EXPECT_THROW(durable::ReplaceAtomically("records.txt.resume", "after"), EInOutError);
    EXPECT_EQ(durable::ReadStart("records.txt.resume", 100), std::optional<std::string>("before"));
}

}  // namespace
