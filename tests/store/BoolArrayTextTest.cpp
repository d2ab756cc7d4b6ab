/*
 * Pins down the text form in which bool arrays are stored, from the Base64 layer up to the packed
 * bits. Base64 is checked first, because the array tests use it to build raw bytes and to look
 * inside encoded text. The array tests then cover the exact layout, round trips, the reasons for
 * refusal and the rule that the count sets the length.
 */
#include "platform/store/BoolArrayText.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <random>

#include "platform/store/Base64.h"

namespace overhill {
namespace {

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe", 3), "AP/+"}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64::Encode(bytes), text);
    EXPECT_EQ(Base64::Decode(text), bytes) << text;
  }
}

// Covers missing or misplaced padding, foreign characters and unused bits that aren't zero. "Zg=="
// is the one spelling of "f"; "Zh==" would give the same byte but has a leftover bit set.
TEST(Base64Test, RefusesTextThatIsNotCanonicalBase64) {
  for (const char* text : {"Zg", "Zg=", "Z===", "Zh==", "Zm9=", "Zg==Zg==", "Zm 9", "Zm9v\n",
                           "Zm-_", "=Zm9"})
    EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  // The unsigned type matters: a negative char would not print as two digits.
  for (unsigned char c : bytes) out += fmt::format("{:02X}", c);
  return out;
}

// One type byte, 02, then the count in four bytes, low byte first, then the bits. Fourteen values
// give 0E000000 and two bytes, 01 00, for the lone first bit. Nine set bits fill FF and spill one
// into 01.
TEST(BoolArrayTextTest, LaysOutTypeCountAndBitsLeastSignificantFirst) {
  std::vector<bool> fourteen(14, false);
  fourteen[0] = true;
  std::vector<bool> nine(9, true);
  const std::pair<std::vector<bool>, std::string> cases[] = {
      {{true, false, true}, "020300000005"},
      {fourteen, "020E0000000100"},
      {nine, "0209000000FF01"},
      {{}, "0200000000"},
  };
  for (const auto& [values, hex] : cases) {
    const std::string text = BoolArrayText::Encode(values);
    EXPECT_EQ(Hex(*Base64::Decode(text)), hex);
    EXPECT_EQ(BoolArrayText::Decode(text), values) << hex;
  }
}

TEST(BoolArrayTextTest, RoundTripsLongArrays) {
  // The fixed seed repeats the same values on every run. 1001 bits end one bit into the 126th
  // byte, so the partly filled last byte is covered.
  std::mt19937 random(7);
  std::vector<bool> values(1001);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = random() & 1;
  EXPECT_EQ(BoolArrayText::Decode(BoolArrayText::Encode(values)), values);
}

TEST(BoolArrayTextTest, RefusesOtherTexts) {
  using P = BoolArrayText::Problem;
  // The explicit lengths keep the zero bytes, at which a plain C string would end. A different
  // type byte is reported apart from damage.
  const std::pair<std::string, P> cases[] = {
      {"hello", P::Corrupt},                                                  // not Base64
      {Base64::Encode(std::string("\x01\x03\x00\x00\x00\x05", 6)), P::NotBoolArray},
      {Base64::Encode(std::string("\x02\xff\xff\xff\xff", 5)), P::Corrupt},  // a negative count
      {Base64::Encode(std::string("\x02\x01\x00\x01\x00", 5)), P::Corrupt},  // 65,537 claimed
      {Base64::Encode(std::string("\x02\x03\x00", 3)), P::Corrupt},          // a short header
      {"", P::Corrupt},
  };
  for (const auto& [text, problem] : cases) {
    EXPECT_FALSE(BoolArrayText::Decode(text).has_value()) << text;
    const auto reading = BoolArrayText::Read(text);
    EXPECT_EQ(reading.problem, problem) << text;
    EXPECT_TRUE(reading.values.empty()) << text;
  }
}

TEST(BoolArrayTextTest, TheCountDecidesTheLength) {
  // Missing bits read as false; bytes past the count's bits are ignored.
  const std::pair<std::string, std::vector<bool>> cases[] = {
      {std::string("\x02\x03\x00\x00\x00", 5), {false, false, false}},
      {std::string("\x02\x0c\x00\x00\x00\x81", 6),
       {true, false, false, false, false, false, false, true, false, false, false, false}},
      {std::string("\x02\x03\x00\x00\x00\x05\xff", 7), {true, false, true}},
      {std::string("\x02\x02\x00\x00\x00\xff", 6), {true, true}},
  };
  // In the second case 81 sets bits 0 and 7, and the last four of the twelve values have no byte
  // at all.
  for (const auto& [bytes, values] : cases)
    EXPECT_EQ(BoolArrayText::Decode(Base64::Encode(bytes)), values) << Hex(bytes);
  // The largest count a store may hold still reads, from a header alone.
  const auto largest = BoolArrayText::Decode(Base64::Encode(std::string("\x02\x00\x00\x01\x00", 5)));
  // Stops here if decoding failed, as the next line dereferences the result.
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->size(), 65536u);
}

}  // namespace
}  // namespace overhill
