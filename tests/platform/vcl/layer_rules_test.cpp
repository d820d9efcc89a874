/*
 * Checks the layer's rules that are plain functions of their arguments, so no application object
 * or window is needed. Most tests walk a table of inputs and expected results. Where a rule
 * depends on the platform, such as lower-casing or pixel scaling, the test passes in a simple
 * function of its own and can predict the exact result.
 */
#include "platform/vcl/application_title.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/font_faces.h"
#include "platform/vcl/message_window_layout.h"
#include "platform/vcl/screen_centre.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The last character decides: '/' (47) lies above '.' (46) and gets a stop, while ',' (44) and '.'
// itself don't. The Cyrillic case ends in a byte above 127, which would compare as negative if
// taken as a signed char. An empty message stays empty.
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

// The first character bypasses the callback, so it stands outside the angle brackets. The callback
// is still called when nothing is left for it, hence "<>" for an empty name and for one that
// starts with a dot.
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

// Each coordinate is half the free space: (1280 - 245) / 2 = 517, remainder dropped. A window 2000
// wide would start at -360 and is held at 0, while its height is still centred: (1024 - 100) / 2 =
// 462.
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

TEST(MessageWindowLayout, WrapsAtHalfTheScreenAndFitsTheWidestOfTextButtonAndCaption) {
    EXPECT_EQ(MessageTextWrapWidth({1280, 1024}), 640);
    EXPECT_EQ(MessageTextWrapWidth({1279, 1024}), 639);

    const auto unscaled = [](int pixels) { return pixels; };
    // With margins of 12, the first case gives a client width of 200 + 2 * 12 = 224, a button left
    // of (224 - 75) / 2 = 74, a button top of 12 + 16 + 12 = 40 and a client height of 40 + 25 +
    // 12 = 77. The caption width counts without margins: 150 stays 150.
    const struct {
        const char* what;
        TSize lines;
        int captionWidth;
        MessageWindowLayout layout;
    } cases[] = {
        {"the text is widest", {200, 16}, 120, {{12, 12, 200, 16}, {74, 40, 75, 25}, {224, 77}}},
        {"the button is widest", {40, 16}, 60, {{12, 12, 40, 16}, {12, 40, 75, 25}, {99, 77}}},
        {"the caption is widest, an odd remainder dropped",
         {40, 32},
         150,
         {{12, 12, 40, 32}, {37, 56, 75, 25}, {150, 93}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MessageWindowLayout layout = LayOutMessageWindow(c.lines, c.captionWidth, unscaled);
        EXPECT_EQ(layout.text, c.layout.text);
        EXPECT_EQ(layout.button, c.layout.button);
        EXPECT_EQ(layout.client, c.layout.client);
    }
}

// Margins and the button grow with the density; the measured parts come scaled already.
TEST(MessageWindowLayout, ScalesItsOwnPixelsOnly) {
    // Rounds down: the margin 12 becomes 18 and the button 75 by 25 becomes 112 by 37. The text
    // stays 300 by 24, so the client width is 300 + 2 * 18 = 336.
    const auto atOneAndAHalf = [](int pixels) { return pixels * 3 / 2; };
    const MessageWindowLayout layout = LayOutMessageWindow({300, 24}, 100, atOneAndAHalf);
    EXPECT_EQ(layout.text, (TBounds{18, 18, 300, 24}));
    EXPECT_EQ(layout.button, (TBounds{112, 60, 112, 37}));
    EXPECT_EQ(layout.client, (TSize{336, 115}));
}

}  // namespace
