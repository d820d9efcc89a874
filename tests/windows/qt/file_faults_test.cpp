// Faults of the real file system and of memory, met through the real
// windows: what the user is told, what is left on disk, and that the next
// run in a good state works.

#include "platform/files/file_backend.h"
#include "platform/vcl/qt/utf8.h"
#include "support/scripted_file_backend.h"
#include "support/unprivileged.h"
#include "windows_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void PutContents(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Types `limit` into the limit box and clicks Compute: the text of the error
// report that the run ended with, "" when it ended without one.
std::string ErrorReportOfRun(const std::string& limit) {
    Form1->Edit1->SetText(limit);
    std::string report;
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            report = ToUtf8(box->text());
            box->button(QMessageBox::Ok)->click();
        } else {
            report = "a message window: " + ToUtf8(modal->findChild<QLabel*>()->text());
            modal->close();
        }
    });
    QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
    return report;
}

void ShowMainWindow() {
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
}

class FileFaultInWindowTest : public WindowsTest {
protected:
    void SetUp() override { ShowMainWindow(); }
};

TEST_F(FileFaultInWindowTest, IsReportedLeavesTheFolderAloneAndTheNextRunWorks) {
    const fs::path folder = scratch_.Path();
    const fs::path gone = folder / "gone";
    std::optional<ScriptedFileBackend> shortWriting;
    std::optional<files::ScopedBackend> installed;
    const struct {
        const char* fault;
        std::function<void()> make;
        const char* report;
        std::function<void()> expectLeftBehind;
        std::function<void()> mend;
    } faults[] = {
        {"results.txt is a folder",
         [] {
             fs::create_directory("results.txt");
             PutContents("results.txt/kept", "kept");
         },
         "File access denied.",
         [] {
             EXPECT_TRUE(fs::is_directory("results.txt"));
             EXPECT_EQ(ReadWholeFile("results.txt/kept"), "kept");
         },
         [] { fs::remove_all("results.txt"); }},
        // The first 128-byte block is full with the line end of 15, so the
        // write-out of it fails there and the run stops before 16.
        {"results.txt leads to a full disk",
         [] {
             Trajectories.Resize(0);
             fs::create_symlink("/dev/full", "results.txt");
         },
         "I/O error 112.",
         [] {
             EXPECT_EQ(fs::read_symlink("results.txt"), "/dev/full");
             EXPECT_EQ(Trajectories[15].Steps, 17);
             EXPECT_EQ(Trajectories[16].Steps, 0);
         },
         [] { fs::remove("results.txt"); }},
        // The file takes only the first half of the first block and then no
        // more: the rest of that block is lost, so the run stops there.
        {"results.txt takes fewer bytes than it was handed",
         [&] {
             Trajectories.Resize(0);
             shortWriting.emplace(ScriptedFileBackend::ShortWrite{2});
             installed.emplace(*shortWriting);
         },
         "Disk full.",
         [] {
             EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(100).substr(0, 64));
             EXPECT_EQ(Trajectories[16].Steps, 0);
         },
         [&] {
             installed.reset();
             shortWriting.reset();
         }},
        {"the working folder was deleted",
         [&] {
             fs::create_directory(gone);
             fs::current_path(gone);
             fs::remove(gone);
         },
         "Invalid filename.", [&] { EXPECT_TRUE(fs::is_empty(folder)); },
         [&] { fs::current_path(folder); }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        f.make();
        EXPECT_EQ(ErrorReportOfRun("100"), f.report);
        EXPECT_EQ(Form1->Caption(), "3x+1");
        EXPECT_FALSE(ResultsFile.IsOpenForOutput());
        f.expectLeftBehind();

        f.mend();
        EXPECT_EQ(ErrorReportOfRun("100"), "");
        EXPECT_EQ(Results(), ExpectedResultsFile(100));
        fs::remove(folder / "results.txt");
    }
}

// The first copy is this process, in the middle of a long run; the second is
// the program started anew in the same folder.
TEST_F(FileFaultInWindowTest, ASecondCopyIsRefusedWhileTheFirstWritesItsWholeFile) {
    std::string secondCopy;
    int secondCopyStatus = -1;
    RunWithLongComputation([&] {
        if (std::FILE* output = popen("'" SCRIPTED_SESSION "' compute=100", "r")) {
            std::array<char, 256> chunk;
            while (std::fgets(chunk.data(), chunk.size(), output)) secondCopy += chunk.data();
            secondCopyStatus = pclose(output);
        }
        WidgetOf(Form1)->close();
    });

    EXPECT_EQ(captionDuringRun_, "Calculating...");
    EXPECT_EQ(secondCopy, "compute 100; error report \"I/O error 32.\"; caption 3x+1\nclosed\n");
    EXPECT_EQ(secondCopyStatus, 0);
    EXPECT_EQ(Results(), ExpectedResultsFile(kLongLimit));
}

constexpr int kSkippedInChild = 77;

// Runs `body` in a forked child, where a failed expectation is printed as
// usual; the child's verdict then becomes this test's. The child starts its
// own program, so fork before this process has one.
void ExpectToPassInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(120);  // a hang ends the child, not the whole test run
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::IsSkipped()    ? kSkippedInChild
              : ::testing::Test::HasFailure() ? 1
                                              : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    const int childExitCode = WEXITSTATUS(status);
    if (childExitCode == kSkippedInChild) GTEST_SKIP() << "skipped in the child";
    EXPECT_EQ(childExitCode, 0) << "the child's failures are printed above";
}

// The program as main() starts it, its main window shown.
class StartedProgram {
public:
    StartedProgram() {
        application_.Initialize();
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
        ShowMainWindow();
    }

private:
    TApplication application_;
};

// The child that gives up root owns the folder, so it may make it writable again.
void HandToFolderOwner(const fs::path& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0) << path;
    }
}

TEST(FileFaultWithoutRootTest, WhatCannotBeWrittenIsDeniedAndLeftAloneUntilMadeWritable) {
    const ScratchDirectory scratch;
    ASSERT_EQ(chmod(".", 0755), 0);
    const struct {
        const char* fault;
        const char* folderName;
        const char* withheld;  // what loses its write permission
        mode_t readOnly;
        mode_t writable;
        const char* leftBehind;  // nullptr: no results.txt at all
    } faults[] = {
        {"a read-only results.txt", "read-only-file", "results.txt", 0444, 0644, "old lines\r\n"},
        {"a folder the user cannot write to", "read-only-folder", ".", 0555, 0755, nullptr},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        const fs::path folder = scratch.Path() / f.folderName;
        fs::create_directory(folder);
        HandToFolderOwner(folder);
        if (f.leftBehind) {
            PutContents(folder / "results.txt", f.leftBehind);
            HandToFolderOwner(folder / "results.txt");
        }
        ASSERT_EQ(chmod((folder / f.withheld).c_str(), f.readOnly), 0);

        ExpectToPassInChild([&] {
            ASSERT_EQ(chdir(folder.c_str()), 0);
            if (!DropRootForNobody()) GTEST_SKIP() << "cannot give up root here";
            const StartedProgram program;
            EXPECT_EQ(ErrorReportOfRun("100"), "File access denied.");
            EXPECT_EQ(Form1->Caption(), "3x+1");
            if (f.leftBehind) {
                EXPECT_EQ(ReadWholeFile("results.txt"), f.leftBehind);
            } else {
                EXPECT_FALSE(fs::exists("results.txt"));
            }

            ASSERT_EQ(chmod(f.withheld, f.writable), 0);
            EXPECT_EQ(ErrorReportOfRun("100"), "");
            EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(100));
        });
    }
}

// Bytes of address space in use now.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(OutOfMemoryInWindowTest, TheLargestTableIsReportedAndNothingChanges) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space up front, so a "
                    "lowered address-space limit cannot leave room for the program";
#endif
    const ScratchDirectory scratch;
    ExpectToPassInChild([] {
        const StartedProgram program;
        ASSERT_EQ(ErrorReportOfRun("100"), "");
        const std::vector<TTrajectoryInfo> before(&Trajectories[0], &Trajectories[0] + 101);
        // Ample room for the windows, far too little for a 2 GiB table.
        constexpr std::size_t kHeadroom = std::size_t{512} << 20;
        const rlimit limit{AddressSpaceInUse() + kHeadroom, RLIM_INFINITY};
        ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

        EXPECT_EQ(ErrorReportOfRun("134217726"), "Out of memory.");
        ASSERT_EQ(Trajectories.Length(), 101);
        for (std::int64_t i = 1; i <= 100; ++i) {
            EXPECT_EQ(Trajectories[i].Peak, before[i].Peak) << i;
            EXPECT_EQ(Trajectories[i].Steps, before[i].Steps) << i;
        }
        EXPECT_EQ(Form1->Caption(), "3x+1");
        EXPECT_EQ(Form1->Edit1->Text(), "134217726");
        EXPECT_EQ(ReadWholeFile("results.txt"), "");

        EXPECT_EQ(ErrorReportOfRun("1000"), "");
        EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(1000));
    });
}

}  // namespace
