#include "command_line/search_request.h"

#include "compute/limit_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SearchRequest, ReadsTheLimitAsTheWindowDoesFromOneTo2To63Minus1) {
    const struct {
        const char* text;
        std::uint64_t limit;
    } accepted[] = {
        {"1", 1}, {"  42", 42}, {"$ff", 255}, {"0x10", 16}, {"9223372036854775807", INT64_MAX}};
    for (const auto& c : accepted) {
        const auto read = ReadSearchLimit({c.text, "-", false});
        ASSERT_TRUE(std::holds_alternative<std::uint64_t>(read)) << c.text;
        EXPECT_EQ(std::get<std::uint64_t>(read), c.limit) << c.text;
    }
    for (const char* refused : {"0", "-5", "", "12a", "9223372036854775808"}) {
        const auto read = ReadSearchLimit({refused, "out.txt", false});
        ASSERT_TRUE(std::holds_alternative<const char*>(read)) << refused;
        EXPECT_STREQ(std::get<const char*>(read), kInvalidNumberMessage) << refused;
    }
}

TEST(SearchRequest, AResumeNeedsAFile) {
    const auto toStandardOutput = ReadSearchLimit({"100", "-", true});
    ASSERT_TRUE(std::holds_alternative<const char*>(toStandardOutput));
    EXPECT_EQ(std::string(std::get<const char*>(toStandardOutput)),
              "--resume needs the file of the search (-o FILE)");
    EXPECT_TRUE(std::holds_alternative<std::uint64_t>(ReadSearchLimit({"100", "r.txt", true})));
}

}  // namespace
