#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Numbers as little-endian 64-bit words, the least significant byte first:
// the bytes every machine writes and reads alike, for what travels between
// processes. A 128-bit value is two words, the low one first; a peak is the
// count of its words (2 for one within 128 bits), then the words, the low
// one first.
inline constexpr std::size_t kWordBytes = 8;

// Appends words to a byte vector.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::size_t expectedWords = 0);

    void Put(std::uint64_t word);
    void PutWide(WideValue value);
    void PutPeak(const TrajectoryPeak& peak);

    std::vector<std::byte> Bytes() && { return std::move(bytes_); }

private:
    std::vector<std::byte> bytes_;
};

// Takes words off the front of a message's bytes. `what` names the message in
// the ERangeError of bytes that run out or are left over.
class LittleEndianReader {
public:
    LittleEndianReader(std::span<const std::byte> bytes, std::string what);

    std::uint64_t Take();
    WideValue TakeWide();
    // ERangeError for a peak of more words than the runaway bounds allow, or
    // past 128 bits in words a 128-bit one would take.
    TrajectoryPeak TakePeak();
    // Whole words not yet taken.
    std::size_t WordsLeft() const noexcept { return (bytes_.size() - at_) / kWordBytes; }
    // ERangeError unless every byte has been taken.
    void ExpectEnd() const;

private:
    [[noreturn]] void Refuse(const char* how) const;

    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
    std::string what_;
};
