#pragma once

#include "published_glide_bar.h"
#include "records/files/known_records.h"
#include "records/lines/text_fields.h"
#include "records/values/record_kinds.h"

#include <cstdio>
#include <optional>
#include <string_view>

// The slice a rate driver searches, from its command line: KINDS as --kinds
// takes them, FIRST past 1, COUNT past 0.
struct PublishedSlice {
    RecordKinds kinds;
    WideValue first = 0;
    WideValue count = 0;
};

// Nothing, after a message naming `program`, when any of the three is refused.
inline std::optional<PublishedSlice> ReadPublishedSlice(const char* program, const char* kindsText,
                                                        std::string_view firstText, std::string_view countText) {
    const std::optional<RecordKinds> kinds = ParseKinds(kindsText);
    const std::optional<WideValue> first = TakeDecimal(firstText);
    const std::optional<WideValue> count = TakeDecimal(countText);
    if (!kinds || !first || !count || *first < 2 || *count == 0) {
        std::fprintf(stderr, "%s: KINDS as --kinds takes them, FIRST past 1, COUNT past 0\n", program);
        return std::nullopt;
    }
    return PublishedSlice{*kinds, *first, *count};
}

// What the published list tells of the numbers below the slice. It names no
// glide record: its steps and peak records set the bar, and the glide bar
// lags behind (published_glide_bar.h).
inline ResumePoint KnownBelow(const char* publishedPath, const PublishedSlice& slice) {
    ResumePoint known = SliceStart(publishedPath, slice.first, {slice.kinds.steps, slice.kinds.peak, false});
    if (slice.kinds.glide) known.records.glide = PublishedGlideBar(publishedPath, slice.first);
    return known;
}
