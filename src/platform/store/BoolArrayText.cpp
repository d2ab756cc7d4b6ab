/*
 * Packs booleans into bits behind a small header and carries the bytes as Base64 text. Read
 * reverses this, checking length, type and count before it allocates the array; Decode is Read
 * without the reason for a failure.
 */
#include "BoolArrayText.h"

#include <cstdint>

#include "Base64.h"

namespace overhill {
namespace {

constexpr std::uint8_t kBoolArrayType = 2;
constexpr std::size_t kHeaderBytes = 5;

}  // namespace

std::string BoolArrayText::Encode(const std::vector<bool>& values) {
  const auto count = static_cast<std::uint32_t>(values.size());
  // Rounds up to whole bytes: nine values take two bytes after the header, seven in all. Starting
  // from zeros, only true values need writing.
  std::string bytes(kHeaderBytes + (values.size() + 7) / 8, '\0');
  bytes[0] = static_cast<char>(kBoolArrayType);
  // Low byte first: a count of 300 is stored as 2C 01 00 00.
  for (int k = 0; k < 4; ++k) bytes[1 + k] = static_cast<char>((count >> (8 * k)) & 0xff);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]) bytes[kHeaderBytes + i / 8] = static_cast<char>(bytes[kHeaderBytes + i / 8] | (1 << (i % 8)));
  return Base64::Encode(bytes);
}

BoolArrayText::Reading BoolArrayText::Read(std::string_view text) {
  const auto bytes = Base64::Decode(text);
  if (!bytes || bytes->size() < kHeaderBytes) return {Problem::Corrupt, {}};
  // Read as unsigned, so a byte of 0x80 or more is not sign-extended in the shifts below.
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes->data());
  if (b[0] != kBoolArrayType) return {Problem::NotBoolArray, {}};
  std::uint32_t raw = 0;
  for (int k = 0; k < 4; ++k) raw |= std::uint32_t(b[1 + k]) << (8 * k);
  const auto count = static_cast<std::int32_t>(raw);
  if (count < 0 || count > kMaxElements) return {Problem::Corrupt, {}};
  Reading reading;
  reading.values.assign(static_cast<std::size_t>(count), false);
  const std::size_t storedBits = (bytes->size() - kHeaderBytes) * 8;
  // Stopping at storedBits keeps a count larger than the data from reading past the buffer.
  for (std::size_t i = 0; i < reading.values.size() && i < storedBits; ++i)
    reading.values[i] = (b[kHeaderBytes + i / 8] >> (i % 8)) & 1;
  return reading;
}

std::optional<std::vector<bool>> BoolArrayText::Decode(std::string_view text) {
  Reading reading = Read(text);
  if (reading.problem != Problem::None) return std::nullopt;
  return std::move(reading.values);
}

}  // namespace overhill
