#include "records/files/whole_list_check.h"

#include "records/files/records_file_refused.h"

namespace {

// The first holder of every list of records of the kind: 1 sets the first
// steps and peak records; 1 has no glide, so 2 sets the first glide record.
WideValue FirstHolder(RecordKind kind) {
    return kind == RecordKind::kGlide ? 2 : 1;
}

bool Passes(const ListedHolder& later, const ListedHolder& earlier) {
    switch (later.kind) {
        case RecordKind::kSteps:
            return later.record.steps > earlier.record.steps;
        case RecordKind::kPeak:
            return later.record.peak > earlier.record.peak;
        case RecordKind::kGlide:
            return later.record.glide > earlier.record.glide;
    }
    return false;
}

std::string FigureText(const ListedHolder& holder) {
    switch (holder.kind) {
        case RecordKind::kSteps:
            return std::to_string(holder.record.steps) + " steps";
        case RecordKind::kPeak:
            return "peak " + DecimalText(holder.record.peak);
        case RecordKind::kGlide:
            return "glide " + std::to_string(holder.record.glide);
    }
    return {};
}

std::string Named(RecordKind kind) {
    return std::string(KindName(kind));
}

}  // namespace

// Steps: after a steps record r, 2r takes one step more than r (its first
// step halves it), so more than every number up to r. Unless a number between
// r and 2r takes more steps than r, every number below 2r takes at most as
// many as r and 2r sets the next record: it comes by 2r.
//
// Peak: after a peak record r of peak P, an odd n with 3n + 1 > P climbs past
// P at its first step, higher than every number up to r climbs; so the next
// peak record comes by the first odd n past r with 3n + 1 > P, that is with
// n > (P - 1) / 3.
//
// Glide: 2r glides a single step, and no such bound is known.
std::optional<WideValue> NextRecordBound(const ListedHolder& holder) {
    switch (holder.kind) {
        case RecordKind::kSteps:
            if (holder.record.n > ~WideValue{0} / 2) return std::nullopt;
            return 2 * holder.record.n;
        case RecordKind::kPeak: {
            if (holder.record.peak.big) return std::nullopt;
            WideValue n = std::max((holder.record.peak.wide - 1) / 3 + 1, holder.record.n + 1);
            if (n % 2 == 0) ++n;
            return n;
        }
        case RecordKind::kGlide:
            return std::nullopt;
    }
    return std::nullopt;
}

void WholeListCheck::Take(const ListedHolder& holder) {
    const std::string at = path_ + ", line " + std::to_string(holder.line) + ": ";
    const std::string kind = Named(holder.kind);
    std::optional<ListedHolder>& last = last_[static_cast<std::size_t>(holder.kind)];
    if (!last) {
        if (holder.record.n != FirstHolder(holder.kind)) {
            throw ERecordsFileRefused(at + "its " + kind + " records begin at " +
                                      DecimalText(holder.record.n) + ", but the first is " +
                                      DecimalText(FirstHolder(holder.kind)) +
                                      ": the list does not hold every " + kind + " record");
        }
        last = holder;
        return;
    }
    if (!Passes(holder, *last)) {
        throw ERecordsFileRefused(at + DecimalText(holder.record.n) + " (" + FigureText(holder) +
                                  ") does not pass " + DecimalText(last->record.n) + " above it (" +
                                  FigureText(*last) + "): not a list of " + kind + " records");
    }
    if (const std::optional<WideValue> bound = NextRecordBound(*last);
        bound && holder.record.n > *bound) {
        throw ERecordsFileRefused(
            at + kind + " records are missing between " + DecimalText(last->record.n) + " and " +
            DecimalText(holder.record.n) + ": one comes by " + DecimalText(*bound));
    }
    last = holder;
}

void WholeListCheck::Finish(const RecordKinds& searched) const {
    for (const RecordKind kind : {RecordKind::kSteps, RecordKind::kPeak, RecordKind::kGlide}) {
        if (!Holds(searched, kind) || from_ <= FirstHolder(kind)) continue;
        const std::optional<ListedHolder>& last = last_[static_cast<std::size_t>(kind)];
        const std::string below = " below " + DecimalText(from_);
        if (!last) {
            throw ERecordsFileRefused(path_ + ": lists no " + Named(kind) + " record" + below +
                                      ", and a slice of the " + Named(kind) +
                                      " records needs every one below its first number");
        }
        if (const std::optional<WideValue> bound = NextRecordBound(*last);
            bound && *bound < from_) {
            throw ERecordsFileRefused(
                path_ + ": its " + Named(kind) + " records" + below + " end at " +
                DecimalText(last->record.n) + ", but another comes by " + DecimalText(*bound) +
                ": the list does not hold every " + Named(kind) + " record" + below);
        }
    }
}
