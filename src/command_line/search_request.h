#pragma once

#include <cstdint>
#include <string>
#include <variant>

// What a records search is asked, read the same way by every program that
// runs one: the limit, decimal or hexadecimal as the window reads it, from 1
// to 2^63 - 1, and a resume only from a file (the standard output, "-", has
// none to resume from).
struct SearchRequestText {
    std::string limitText;
    std::string output;
    bool resume = false;
};

// The limit, or the words that refuse the request (with kExitUsage).
std::variant<std::uint64_t, const char*> ReadSearchLimit(const SearchRequestText& request);
