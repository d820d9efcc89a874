/*
 * Checks how the texts of a search command become a request or a refusal. ReadSearchRequest
 * answers with a variant: the request read, or the message that tells what is wrong. The tests
 * look into the accepted requests and compare the refusals through RefusalOf.
 */
#include "command_line/search_request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An accepted text gives a word that no refusal uses, so a request let through by mistake shows up
// in the failed comparison.
std::string RefusalOf(const SearchRequestText& text) {
    const auto read = ReadSearchRequest(text);
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "(accepted)";
}

// The values sit where a narrower type would go wrong: 2^63 would turn negative in a signed 64-bit
// number, and 2^64 + 1 would be cut to 1. The first refused value past the top is 2^128, one more
// than the largest accepted.
TEST(SearchRequest, ReadsTheLimitFromOneTo2To128Minus1) {
    const struct {
        const char* text;
        WideValue limit;
    } accepted[] = {{"1", 1},
                    {"  42", 42},
                    {"$ff", 255},
                    {"0x10", 16},
                    {"9223372036854775808", WideValue{1} << 63},
                    {"0x10000000000000001", (WideValue{1} << 64) + 1},
                    {"0xFFFFFFFFFFFFFFFF", ~std::uint64_t{0}},
                    {"340282366920938463463374607431768211455", ~WideValue{0}}};
    for (const auto& c : accepted) {
        const auto read = ReadSearchRequest({c.text, "-", false, {}, {}, {}});
        ASSERT_TRUE(std::holds_alternative<SearchRequest>(read)) << c.text;
        EXPECT_EQ(std::get<SearchRequest>(read).limit, c.limit) << c.text;
        EXPECT_FALSE(std::get<SearchRequest>(read).from) << c.text;
    }
    const struct {
        const char* text;
        const char* refusal;
    } refused[] = {
        {"0", "LIMIT 0: must be at least 1"},
        {"-5", "LIMIT -5: must be at least 1"},
        {"12a", "LIMIT 12a: not a number: decimal digits, or hexadecimal ones behind $, 0x or x"},
        {"340282366920938463463374607431768211456",
         "LIMIT 340282366920938463463374607431768211456: must be at most 2^128 - 1"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(RefusalOf({c.text, "out.txt", false, {}, {}, {}}), c.refusal) << c.text;
}

// The output "-" names no file, so there is nothing to resume from; the same request with r.txt is
// accepted.
TEST(SearchRequest, AResumeNeedsAFile) {
    EXPECT_EQ(RefusalOf({"100", "-", true, {}, {}, {}}),
              "--resume needs the file of the search (-o FILE)");
    EXPECT_TRUE(
        std::holds_alternative<SearchRequest>(ReadSearchRequest({"100", "r.txt", true, {}, {}, {}})));
}

TEST(SearchRequest, ASliceStartsWithinTheLimitAndNeedsTheRecordsBelowIt) {
    // Limit and start may be written in different forms: 0x200 is 512 and $100 is 256, which lies
    // within it.
    const auto slice = ReadSearchRequest({"0x200", "r.txt", false, "$100", "known.txt", {}});
    ASSERT_TRUE(std::holds_alternative<SearchRequest>(slice));
    EXPECT_EQ(std::get<SearchRequest>(slice).from, 256u);
    EXPECT_EQ(std::get<SearchRequest>(slice).knownPath, "known.txt");
    // From 1 nothing is below: no known file needed.
    EXPECT_EQ(std::get<SearchRequest>(ReadSearchRequest({"512", "r.txt", false, "1", {}, {}})).from,
              1u);

    const struct {
        const char* from;
        const char* known;
        const char* refusal;
    } refused[] = {
        {"2", nullptr, "--from 2: a slice past 1 needs --known FILE, the records below it"},
        {"0", "k.txt", "--from 0: must be at least 1"},
        {"x", "k.txt", "--from x: not a number"},
        {"513", "k.txt", "--from 513: the first number must not pass the limit, 512"},
        {nullptr, "k.txt", "--known FILE needs --from A, the first number of the slice"},
    };
    // Only the beginning is compared, so a refusal may go on to explain itself, as the one for a
    // bad number does for LIMIT.
    for (const auto& c : refused) {
        // A null entry stands for an option not given; it must become nullopt, as a string cannot
        // be made from a null pointer.
        const std::string refusal = RefusalOf(
            {"512", "r.txt", false, c.from ? std::optional<std::string>(c.from) : std::nullopt,
             c.known ? std::optional<std::string>(c.known) : std::nullopt, {}});
        EXPECT_TRUE(refusal.starts_with(c.refusal)) << refusal;
    }
}

}  // namespace
