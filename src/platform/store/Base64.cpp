/*
 * Turns bytes into Base64 text and back, three bytes to four characters, each group passing
 * through a 24-bit number. The decoding table is built from the encoding alphabet, so the two
 * cannot disagree. Decode refuses any text Encode would not produce.
 */
#include "Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace overhill {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> DecodeTable() {
  std::array<signed char, 256> table{};
  // -1 marks characters outside the alphabet, '=' among them, so padding in a wrong place fails as
  // a stray character.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return table;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 characters and '=' fills the rest: the single byte "M" (0x4D) makes the
    // group 0x4D0000 and the text "TQ==".
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
  static constexpr auto table = DecodeTable();
  // Empty text passes and decodes to an empty string, not to nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        ++padding;
        // Still shifts, so the bytes before the padding keep their places in the 24 bits.
        group <<= 6;
        continue;
      }
      const int v = table[static_cast<unsigned char>(c)];
      if (v < 0 || padding > 0) return std::nullopt;  // a stray character, or data after '='
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    // Canonical text only: the bits that padding leaves over must be zero.
    if ((padding == 1 && (group & 0xff)) || (padding == 2 && (group & 0xffff)))
      return std::nullopt;
    // One '=' leaves two bytes to take and two leave one, from the top of the group down.
    for (int k = 0; k < 3 - padding; ++k)
      out += static_cast<char>((group >> (16 - 8 * k)) & 0xff);
  }
  return out;
}

}  // namespace overhill
