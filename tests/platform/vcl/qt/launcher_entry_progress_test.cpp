// Taking the progress bar away ends a run, where nothing may escape: an
// update that cannot be made for want of memory must stay inside. Memory is
// made to run out by this program's own operator new; run it on a session
// bus (dbus-run-session), so that the update is really built and sent.

#include "platform/vcl/qt/launcher_entry_progress.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// On this thread only: Qt's D-Bus thread goes on as usual meanwhile.
thread_local bool memoryRunsOut = false;

}  // namespace

void* operator new(std::size_t size) {
    if (memoryRunsOut) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

TEST(LauncherEntryProgressTest, HidingTheBarWithoutMemoryLeavesTheUpdateOut) {
    int argc = 1;
    char name[] = "launcher_entry_progress_test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run it on a session bus";

    vcl::qt::ShowTaskbarProgress(0.5);
    ::testing::internal::CaptureStderr();
    memoryRunsOut = true;
    vcl::qt::HideTaskbarProgress();
    memoryRunsOut = false;
    // Reached at all: nothing escaped. Said: the update was really tried and left out.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "collatz: taskbar progress not sent: std::bad_alloc\n");
}

}  // namespace
