#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The TAB-separated fields of a line; `fields` is reused from line to line.
inline void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}
