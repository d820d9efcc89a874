#pragma once

#include "compute/wide_value.h"

#include <string>

// 4200000 as "4,200,000": digit groups that read the same in every locale,
// for the counts a person reads off a progress or stop line.
inline std::string GroupedDigits(WideValue value) {
    std::string digits = DecimalText(value);
    for (auto position = static_cast<std::ptrdiff_t>(digits.size()) - 3; position > 0; position -= 3) {
        digits.insert(static_cast<std::size_t>(position), 1, ',');
    }
    return digits;
}
