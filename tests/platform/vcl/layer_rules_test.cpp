#include "platform/vcl/application_title.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/font_faces.h"
#include "platform/vcl/screen_centre.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(ErrorReportText, AddsAFullStopOnlyAfterACharacterAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Out of memory", "Out of memory."},
        {"I/O error 103", "I/O error 103."},
        {"x.", "x."},
        {"x!", "x!"},
        {"x)", "x)"},
        {"x,", "x,"},
        {"x ", "x "},
        {"x-", "x-"},  // '-' is the one code just below '.'
        {"x/", "x/."},
        {"Нет файла", "Нет файла."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorReportText(c.message), c.shown) << c.message;
}

// Marks what went through the lower-casing, so the test sees exactly which part did.
std::string Marked(std::string_view text) {
    std::string marked = "<";
    marked.append(text);
    marked += '>';
    return marked;
}

TEST(ApplicationTitleFromFileName, KeepsTheFirstCharacterWholeAndDropsFromTheFirstDot) {
    const struct {
        const char* fileName;
        const char* title;
    } cases[] = {
        {"collatz", "c<ollatz>"}, {"MyTool.Bin.exe", "M<yTool>"},
        {"Ж.exe", "Ж<>"},  // a two-byte first character is not split
        {".hidden", "<>"},        {"", "<>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitleFromFileName(c.fileName, Marked), c.title) << c.fileName;
    }
}

TEST(ScreenCentredPosition, DropsTheRemainderAndNeverGoesNegative) {
    const struct {
        TSize outer;
        TSize screen;
        TPoint position;
    } cases[] = {
        {{244, 203}, {1280, 1024}, {518, 410}},
        {{245, 204}, {1280, 1024}, {517, 410}},
        {{2000, 100}, {1280, 1024}, {0, 462}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenCentredPosition(c.outer, c.screen), c.position)
            << c.outer.Width << "x" << c.outer.Height;
    }
}

// Both platforms draw a face with the first of these they have, so a form
// looks alike on both even where its face is missing.
TEST(FaceCandidates, TheFaceItselfThenItsStandInsMetricCompatibleFirst) {
    const struct {
        const char* face;
        std::vector<std::string> candidates;
    } cases[] = {
        {"Arial Narrow", {"Arial Narrow", "Liberation Sans Narrow"}},
        {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}},
        {"Tahoma", {"Tahoma"}},
        {"arial narrow", {"arial narrow"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceCandidates(c.face), c.candidates) << c.face;
}

}  // namespace
