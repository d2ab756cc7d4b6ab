#include "JsonDepth.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace overhill {
namespace {

// The bytes that open or close a container or a text; everything else is skipped.
constexpr std::array<bool, 256> Structural() {
  std::array<bool, 256> is{};
  for (unsigned char c : {'"', '[', ']', '{', '}'}) is[c] = true;
  return is;
}
constexpr std::array<bool, 256> kStructural = Structural();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The index of the quote that closes the text whose opening quote is at open, or size.
std::size_t EndOfText(std::string_view text, std::size_t open) {
  std::size_t at = open + 1;
  while (at < text.size()) {
    const void* quote = std::memchr(text.data() + at, '"', text.size() - at);
    if (!quote) return text.size();
    const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
    std::size_t backslashes = 0;
    while (q - backslashes > open + 1 && text[q - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 == 0) return q;
    at = q + 1;
  }
  return text.size();
}

}  // namespace

int JsonDepth::Of(std::string_view text) {
  // Every key and value of a container lies at the depth of the containers around it, so
  // a container deepens the text only when something follows its opening bracket.
  int open = 0, deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!kStructural[static_cast<unsigned char>(c)]) continue;
    if (c == '"') {
      i = EndOfText(text, i);
    } else if (c == '[' || c == '{') {
      ++open;
      std::size_t next = i + 1;
      while (next < text.size() && IsSpace(text[next])) ++next;
      if (next < text.size() && text[next] != ']' && text[next] != '}') deepest = std::max(deepest, open);
    } else if (open > 0) {
      --open;
    }
  }
  return deepest;
}

}  // namespace overhill
