/*
 * Turns numbers into little-endian 64-bit words and back. The writer appends to one byte vector;
 * the reader moves a position over a span it does not own, so the bytes must outlive it. Nothing
 * in the bytes marks what a word belongs to, so the reader's calls must follow the order of the
 * writer's, with ExpectEnd last.
 */
#include "mpi/little_endian_words.h"

#include "compute/big_number.h"
#include "platform/rtl/exceptions.h"

#include <iterator>
#include <vector>

namespace {

// A trajectory of a number below 2^128 stays below 2^1280 (runaway_guard.h).
constexpr std::uint64_t kMostPeakWords = 1280 / 64;

}  // namespace

LittleEndianWriter::LittleEndianWriter(std::size_t expectedWords) {
    bytes_.reserve(expectedWords * kWordBytes);
}

void LittleEndianWriter::Put(std::uint64_t word) {
    // Shifts, unlike a memory copy, give the same order on any machine: 0x0102 becomes 02, 01 and
    // six zero bytes.
    for (std::size_t i = 0; i < kWordBytes; ++i)
        bytes_.push_back(static_cast<std::byte>(word >> (8 * i)));
}

void LittleEndianWriter::PutWide(WideValue value) {
    Put(static_cast<std::uint64_t>(value));
    Put(static_cast<std::uint64_t>(value >> 64));
}

void LittleEndianWriter::PutPeak(const TrajectoryPeak& peak) {
    if (!peak.big) {
        Put(2);
        PutWide(peak.wide);
        return;
    }
    std::vector<std::uint64_t> words;
    // The final false asks for the least significant word first, the order TakePeak imports.
    boost::multiprecision::export_bits(NumberOf(*peak.big), std::back_inserter(words), 64, false);
    Put(words.size());
    for (const std::uint64_t word : words) Put(word);
}

LittleEndianReader::LittleEndianReader(std::span<const std::byte> bytes, std::string what)
    : bytes_(bytes), what_(std::move(what)) {}

std::uint64_t LittleEndianReader::Take() {
    if (WordsLeft() == 0) Refuse("cut short");
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < kWordBytes; ++i)
        word |= std::to_integer<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += kWordBytes;
    return word;
}

WideValue LittleEndianReader::TakeWide() {
    const std::uint64_t low = Take();
    const std::uint64_t high = Take();
    return (WideValue{high} << 64) | low;
}

TrajectoryPeak LittleEndianReader::TakePeak() {
    const std::uint64_t count = Take();
    if (count == 2) return TakeWide();
    // Checked before the vector is sized by it, so a damaged count cannot ask for a huge
    // allocation. What passes is 3 to 20 words.
    if (count < 2 || count > kMostPeakWords || count > WordsLeft()) Refuse("with a peak of the wrong length");
    std::vector<std::uint64_t> words(count);
    for (std::uint64_t& word : words) word = Take();
    BigNumber value;
    boost::multiprecision::import_bits(value, words.begin(), words.end(), 64, false);
    // Bits count from 0, so 2^128 is the first value with msb 128. Zero is tested first because it
    // has no highest bit.
    if (value == 0 || boost::multiprecision::msb(value) < 128) Refuse("with a 128-bit peak in more words");
    return TrajectoryPeak(BigValueOf(std::move(value)));
}

void LittleEndianReader::ExpectEnd() const {
    if (at_ != bytes_.size()) Refuse("with bytes to spare");
}

void LittleEndianReader::Refuse(const char* how) const {
    throw ERangeError(what_ + " " + how + " (" + std::to_string(bytes_.size()) + " bytes)");
}
