#pragma once

#include <string_view>

// The published record holders (the steps and peak records, data/published.tsv),
// built into the program so that `--known published` names them wherever it
// is installed or built.
inline constexpr std::string_view kPublishedListName = "published";

std::string_view PublishedRecordsText() noexcept;
