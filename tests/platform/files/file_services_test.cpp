/*
 * Exercises the Windows-style file calls against a real POSIX file system: creating, writing,
 * closing, and the Windows error codes that refusals leave behind. The tests work on files by
 * relative name and read them back through separate opens. Cases that need a second process or
 * fewer rights run in a forked child, which hands its error code back as its exit status. The last
 * tests cover the state around the calls: the last error of each thread and the backend that a
 * scope puts in place.
 */
#include "platform/files/file_backend.h"
#include "platform/files/file_services.h"

#include "file_calls.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
};

void PutContents(const char* fileName, const std::string& contents) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(fileName, std::ios::binary) << contents;
}

// The exit status of `body` run in a forked child, -1 when it did not exit.
// The child must not use test assertions; it reports through its status.
DWORD ExitStatusInChild(const std::function<DWORD()>& body) {
    const pid_t child = fork();
    // _exit ends the child right here, without exit handlers or static destructors, and keeps it
    // from running on into the rest of the tests. Only the low eight bits of the result reach the
    // parent, so a body must return codes below 256.
    if (child == 0) _exit(static_cast<int>(body()));
    int status = 0;
    // An exit status lies between 0 and 255, so DWORD(-1) cannot be mistaken for a code the body
    // returned.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return DWORD(-1);
    return static_cast<DWORD>(WEXITSTATUS(status));
}

// The iterator's own open descriptor is listed too. It adds the same to each count, so compare two
// counts rather than relying on one alone.
std::ptrdiff_t OpenDescriptorCount() {
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return std::distance(begin(descriptors), end(descriptors));
}

// Has to fit in an exit status and differ from every error code the tests expect back.
constexpr DWORD kCannotDropRoot = 254;
// Refusals that rest on permission bits are tried without root.
DWORD ExitStatusUnprivileged(const std::function<DWORD()>& body) {
    // Rights are dropped in the child only, so the test process keeps its own for the cases that
    // follow.
    return ExitStatusInChild([&] {
        if (!DropRootForNobody()) return kCannotDropRoot;
        return body();
    });
}

TEST_F(FileServicesTest, WritesReachTheFileInOrderAndAreCounted) {
    std::string block(100000, '\0');
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats. Zero bytes and line ends are among them, so a write that stopped at or translated
    // any of them would show.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);

    const HANDLE file = CreateForWriting("results.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "3\t16\t7\r\n", 8, &written, nullptr));
    EXPECT_EQ(written, 8u);
    ASSERT_TRUE(WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
    EXPECT_EQ(written, block.size());
    EXPECT_TRUE(CloseHandle(file));

    EXPECT_EQ(ReadWholeFile("results.txt"), "3\t16\t7\r\n" + block);
}

TEST_F(FileServicesTest, CreateEmptiesAnExistingFileAtOnce) {
    PutContents("results.txt", std::string(1000, 'x'));
    const HANDLE file = CreateForWriting("results.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Looked at before anything is written, so it is the create itself that must have emptied the
    // file.
    EXPECT_EQ(std::filesystem::file_size("results.txt"), 0u);
    EXPECT_TRUE(WriteText(file, "new"));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadWholeFile("results.txt"), "new");
}

TEST_F(FileServicesTest, ASecondWriterIsRefusedUntilTheFirstLetsGo) {
    const struct {
        const char* where;
        // The refusal has to hold within one process as well as between two, so each case brings
        // its own way of making the second create.
        std::function<DWORD()> secondCreate;
    } writers[] = {
        {"this process", [] { return CreateError("results.txt"); }},
        {"another process",
         [] { return ExitStatusInChild([] { return CreateError("results.txt"); }); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.where);
        const HANDLE first = CreateForWriting("results.txt");
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(WriteText(first, "first writer"));

        // Counted while the first writer is open. An equal count afterwards shows that the refused
        // create in this process left no descriptor behind.
        const auto openDescriptors = OpenDescriptorCount();
        EXPECT_EQ(writer.secondCreate(), ERROR_SHARING_VIOLATION);
        EXPECT_EQ(OpenDescriptorCount(), openDescriptors);
        // Read through an open of its own: readers are let in meanwhile.
        EXPECT_EQ(ReadWholeFile("results.txt"), "first writer");

        ASSERT_TRUE(CloseHandle(first));
        // Once the first handle is closed the same create succeeds, and it empties the file as any
        // create does.
        EXPECT_EQ(CreateError("results.txt"), ERROR_SUCCESS);
        EXPECT_EQ(ReadWholeFile("results.txt"), "");
    }
}

TEST_F(FileServicesTest, RefusedCreatesGiveWindowsCodesAndLeaveWhatIsThere) {
    ASSERT_EQ(chmod(".", 0755), 0);  // so that the unprivileged child reaches the files
    PutContents("writable.txt", "old");
    ASSERT_EQ(chmod("writable.txt", 0666), 0);
    PutContents("read-only.txt", "old");
    ASSERT_EQ(chmod("read-only.txt", 0444), 0);
    ASSERT_TRUE(std::filesystem::create_directory("results.txt"));
    PutContents("plain-file", "");
    // Longer than the 255 bytes that common file systems allow for one name.
    const std::string tooLongName(300, 'n');

    const struct {
        const char* fileName;
        DWORD error;
    } cases[] = {
        // Shows that the child can reach the directory, so the refusals below are the file's own.
        {"writable.txt", ERROR_SUCCESS},
        {"read-only.txt", ERROR_ACCESS_DENIED},
        {"results.txt", ERROR_ACCESS_DENIED},
        {"missing/results.txt", ERROR_PATH_NOT_FOUND},
        {"plain-file/results.txt", ERROR_PATH_NOT_FOUND},
        {tooLongName.c_str(), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const DWORD status = ExitStatusUnprivileged([&] { return CreateError(c.fileName); });
        // Leaves the whole test, not just this case, so the checks after the loop are skipped as
        // well.
        if (status == kCannotDropRoot) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(status, c.error);
    }
    EXPECT_EQ(ReadWholeFile("read-only.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_directory("results.txt"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(FileServicesTest, ACreateItCannotHonourIsRefusedAndTouchesNothing) {
    PutContents("results.txt", "old");
    constexpr DWORD openExisting = 3;
    constexpr DWORD noSharing = 0;
    // Each call departs from the supported create in one respect: the disposition, the sharing
    // mode, or the missing name.
    const HANDLE refused[] = {
        CreateFileA("results.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr, openExisting,
                    FILE_ATTRIBUTE_NORMAL, nullptr),
        CreateFileA("results.txt", GENERIC_WRITE, noSharing, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr),
        CreateFileA(nullptr, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr),
    };
    for (const HANDLE handle : refused) EXPECT_EQ(handle, INVALID_HANDLE_VALUE);
    // The entries are evaluated in order, so this is the code left by the last one, the null name.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The old contents show that the requests were turned down before the file was emptied.
    EXPECT_EQ(ReadWholeFile("results.txt"), "old");
}

TEST_F(FileServicesTest, AFullDeviceRefusesTheWriteAsDiskFull) {
    // On Linux this device can be opened for writing, but each write to it fails for lack of
    // space.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
    const HANDLE device = CreateForWriting("/dev/full");
    ASSERT_NE(device, INVALID_HANDLE_VALUE) << GetLastError();
    // A value other than zero, so the check below shows that the failed write sets the count
    // itself.
    DWORD written = 99;
    EXPECT_FALSE(WriteFile(device, "1\t1\t0\r\n", 7, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(CloseHandle(device));
}

TEST_F(FileServicesTest, ANamedPipeNobodyReadsIsRefusedAtOnce) {
    // Opening it for writing would otherwise wait for a reader, with the window frozen.
    ASSERT_EQ(mkfifo("results.txt", 0666), 0);
    EXPECT_EQ(CreateForWriting("results.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
}

TEST_F(FileServicesTest, AHandleThatNamesNoOpenFileIsInvalid) {
    const HANDLE closed = CreateForWriting("results.txt");
    ASSERT_NE(closed, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(closed));

    // The closed handle did name a file once, so this also covers a second close and a write after
    // closing.
    for (const HANDLE handle : {INVALID_HANDLE_VALUE, HANDLE{nullptr}, closed}) {
        // Reset before each call, since the code left by the previous one would otherwise satisfy
        // the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(WriteText(handle, "x"));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST(LastErrorTest, IsKeptPerThread) {
    SetLastError(ERROR_DISK_FULL);
    // Neither code used in this test, so the success seen below was really read in the thread.
    DWORD seenByOtherThread = 99;
    std::thread([&] {
        seenByOtherThread = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    }).join();
    EXPECT_EQ(seenByOtherThread, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
}

TEST_F(FileServicesTest, AScopedBackendServesTheFreeFunctionsUntilItsScopeEnds) {
    ScriptedFileBackend outer;
    ScriptedFileBackend inner;
    {
        ScopedFileBackend outerScope(outer);
        {
            ScopedFileBackend innerScope(inner);
            EXPECT_EQ(&CurrentFileBackend(), &inner);
            CreateError("results.txt");
        }
        EXPECT_EQ(&CurrentFileBackend(), &outer);
        CreateError("results.txt");
    }
    // With both scopes ended, the backend in use is the system's again.
    EXPECT_EQ(&CurrentFileBackend(), &PosixFileBackend());
    // One create and one close each: the inner scope took its calls away from the outer backend,
    // and gave the place back afterwards.
    EXPECT_EQ(inner.Calls().size(), 2u);
    EXPECT_EQ(outer.Calls().size(), 2u);
}

}  // namespace
