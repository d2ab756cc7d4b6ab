#pragma once
// How deep a JSON text nests, read before it is parsed, so that a file nesting too deep is
// refused before any tree exists to walk or destroy, while the parse itself runs without a
// callback on every value (the callback parser took a fifth longer on the menu scene). The
// depth is the one nlohmann's parser callback reports: the number of containers around a key
// or value, a container's own start and end counting at the depth around it.
#include <string_view>

namespace overhill {

class JsonDepth {
 public:
  // The greatest depth in text; text that is not JSON gives some depth, and its parse fails.
  static int Of(std::string_view text);
};

}  // namespace overhill
