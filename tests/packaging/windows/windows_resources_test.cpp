#include <gtest/gtest.h>

#include <string>

#include <windows.h>

// This program carries the resources collatz.exe gets, so the resource
// script, the icon and the manifest are proven before the program links them.
namespace {

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    return {path, length};
}

std::wstring VersionText(const std::wstring& field) {
    const std::wstring path = ModulePath(nullptr);
    std::string block(::GetFileVersionInfoSizeW(path.c_str(), nullptr), '\0');
    if (block.empty() || !::GetFileVersionInfoW(path.c_str(), 0, block.size(), block.data())) {
        return L"";
    }
    void* text = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\040904B0\\" + field;
    if (!::VerQueryValueW(block.data(), query.c_str(), &text, &length) || length == 0) return L"";
    return static_cast<const wchar_t*>(text);
}

TEST(WindowsResourcesTest, VersionInformationCarriesTheProjectVersion) {
    EXPECT_EQ(VersionText(L"FileVersion"), COLLATZ_EXPECTED_VERSION);
    EXPECT_EQ(VersionText(L"ProductVersion"), COLLATZ_EXPECTED_VERSION);
    EXPECT_EQ(VersionText(L"OriginalFilename"), L"collatz.exe");
}

TEST(WindowsResourcesTest, TheIconComesInTheSizesTheShellAsksFor) {
    for (const int size : {16, 20, 24, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const HANDLE icon = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                         IMAGE_ICON, size, size, 0);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(static_cast<HICON>(icon), &info));
        BITMAP colour{};
        ::GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(static_cast<HICON>(icon));
    }
}

// Version 6 lives side by side, outside the system folder, and only a program
// whose manifest asks for it gets it. (Wine's copy calls itself 5.81.)
TEST(WindowsResourcesTest, TheManifestBringsTheSideBySideCommonControls) {
    const HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr);
    wchar_t systemFolder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    const std::wstring systemCopy = std::wstring(systemFolder, length) + L"\\comctl32.dll";
    const std::wstring loaded = ModulePath(controls);
    EXPECT_NE(::CompareStringOrdinal(loaded.c_str(), -1, systemCopy.c_str(), -1, TRUE), CSTR_EQUAL);
}

TEST(WindowsResourcesTest, TheManifestDeclaresPerMonitorDpiAwareness) {
    EXPECT_EQ(::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
