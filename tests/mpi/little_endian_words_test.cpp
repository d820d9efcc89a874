#include "mpi/little_endian_words.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LittleEndianWords, WordsComeBackInOrder) {
    LittleEndianWriter writer;
    writer.Put(0x0807060504030201u);
    writer.PutWide((WideValue{0xffu} << 64) | 0x10u);
    const std::vector<std::byte> bytes = std::move(writer).Bytes();
    ASSERT_EQ(bytes.size(), 24u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], std::byte(i + 1)) << i;
    EXPECT_EQ(bytes[8], std::byte{0x10});
    EXPECT_EQ(bytes[16], std::byte{0xff});

    LittleEndianReader reader(bytes, "a test message");
    EXPECT_EQ(reader.Take(), 0x0807060504030201u);
    EXPECT_EQ(reader.WordsLeft(), 2u);
    EXPECT_EQ(reader.TakeWide(), (WideValue{0xffu} << 64) | 0x10u);
    EXPECT_NO_THROW(reader.ExpectEnd());
}

TEST(LittleEndianWords, BytesThatRunOutOrAreLeftOverAreRefused) {
    const std::vector<std::byte> bytes(12, std::byte{1});
    LittleEndianReader reader(bytes, "a test message");
    reader.Take();
    EXPECT_EQ(reader.WordsLeft(), 0u);
    try {
        reader.Take();
        FAIL() << "a word taken from 4 bytes";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), "a test message cut short (12 bytes)");
    }
    EXPECT_THROW(reader.ExpectEnd(), ERangeError);
}

}  // namespace
