#pragma once

#include "platform/vcl/vcl_test_support.h"
#include "support/scratch_directory.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <cstdint>
#include <string>

// The program as main() starts it, in a scratch working directory.
class WindowsTest : public ApplicationTest {
protected:
    WindowsTest() {
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
    }

    std::string Results() const { return ReadWholeFile(scratch_.Path() / "results.txt"); }

    ScratchDirectory scratch_;
};

// What "results.txt" must hold for `limit`, each trajectory followed to 1
// the long way.
inline std::string ExpectedResults(std::int64_t limit) {
    std::string text;
    for (std::int64_t n = 1; n <= limit; ++n) {
        std::int64_t x = n, peak = n, steps = 0;
        for (; x != 1; ++steps) {
            x = x % 2 ? 3 * x + 1 : x / 2;
            if (x > peak) peak = x;
        }
        text += std::to_string(n) + '\t' + std::to_string(peak) + '\t' + std::to_string(steps) +
                "\r\n";
    }
    return text;
}
