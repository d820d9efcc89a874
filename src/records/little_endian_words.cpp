#include "records/little_endian_words.h"

#include "platform/rtl/exceptions.h"

LittleEndianWriter::LittleEndianWriter(std::size_t expectedWords) {
    bytes_.reserve(expectedWords * kWordBytes);
}

void LittleEndianWriter::Put(std::uint64_t word) {
    for (std::size_t i = 0; i < kWordBytes; ++i)
        bytes_.push_back(static_cast<std::byte>(word >> (8 * i)));
}

void LittleEndianWriter::PutWide(WideValue value) {
    Put(static_cast<std::uint64_t>(value));
    Put(static_cast<std::uint64_t>(value >> 64));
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

void LittleEndianReader::ExpectEnd() const {
    if (at_ != bytes_.size()) Refuse("with bytes to spare");
}

void LittleEndianReader::Refuse(const char* how) const {
    throw ERangeError(what_ + " " + how + " (" + std::to_string(bytes_.size()) + " bytes)");
}
