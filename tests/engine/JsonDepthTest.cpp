// The depth read before parsing is the one the parser's own callback would have refused on:
// brackets inside texts and escaped quotes do not count, an empty container counts at the
// depth around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/JsonDepth.h"

namespace overhill {
namespace {

int CallbackDepth(const std::string& text) {
  int deepest = 0;
  const nlohmann::json doc =
      nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        deepest = std::max(deepest, depth);
        return true;
      });
  return doc.is_discarded() ? -1 : deepest;
}

TEST(JsonDepth, MatchesTheParsersCallback) {
  const std::string texts[] = {
      "1",
      "{}",
      "[[]]",
      "{\"a\": {}}",
      "{\"a\": {\"b\": 1}}",
      "[1, [2, [3, []]]]",
      "{\"[[[{{{\": \"]]]}}}\"}",
      "{\"q\": \"a \\\" [ \\\\\", \"r\": [{\"s\": null}]}",
      " [ { \"x\" : [ true , false ] } ] ",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(JsonDepth::Of(text), CallbackDepth(text));
  }
}

}  // namespace
}  // namespace overhill
