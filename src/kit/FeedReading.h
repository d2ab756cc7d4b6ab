#pragma once
// One reading of a feed document: finds elements and attributes, parses their values, notes
// each value stored and, at the first missing or malformed one, where and why the reading
// stopped (element, attribute, value, line). The reader stops at the first false answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "kit/FeedValue.h"

namespace overhill {

struct FeedStop {
  std::string element;
  std::string attribute;  // empty when the element itself is missing
  std::string value;      // the malformed text, empty when something is missing
  std::string reason;
  int line = 0;           // 0 when unknown
};

struct FeedStored {
  std::string field;
  std::string value;
};

class FeedReading {
 public:
  // source is the text the document was parsed from, for line numbers.
  explicit FeedReading(std::string source = {}) : source_(std::move(source)) {}

  // A required child element, or a stop.
  bool Element(pugi::xml_node parent, const char* name, pugi::xml_node& out);
  // A required attribute's text, or a stop.
  bool Attribute(pugi::xml_node element, const char* name, std::string& out);
  bool Integer(pugi::xml_node element, const char* name, int& out,
               FeedValue::IntRange range = FeedValue::kAnyInt);
  bool Seconds(pugi::xml_node element, const char* name, float& out);
  // Reads the attribute's items one by one; each good item is handed to take before the next is
  // read, so what came before a malformed item stays stored. maxItems 0: no limit.
  // begin runs once the attribute is found, before the first item (a list is cleared there).
  template <typename Begin, typename Take>
  bool IntegerList(pugi::xml_node element, const char* name, Begin begin, Take take,
                   std::size_t maxItems = 0);
  // Two ids joined by an underscore; a malformed one is reported by its length, not its text.
  bool Pair(pugi::xml_node element, const char* name, std::string& first, std::string& second);

  // Stops the reading at element/attribute with a reason.
  void Stop(pugi::xml_node element, const char* attribute, std::string value, std::string reason);
  // Stops the reading at an element that is not in the document (a missing root).
  void StopAt(std::string element, std::string reason, int line = 0);
  // Notes a value stored (for the feed check's listing).
  void Stored(std::string field, std::string value);

  const std::optional<FeedStop>& stop() const { return stop_; }
  const std::vector<FeedStored>& stored() const { return stored_; }
  // The line of a node in the source, from 1; 0 when unknown.
  int LineOf(pugi::xml_node node) const;

 private:
  int LineOfAttribute(pugi::xml_node element, const char* name) const;

  std::string source_;
  std::optional<FeedStop> stop_;
  std::vector<FeedStored> stored_;
};

template <typename Begin, typename Take>
bool FeedReading::IntegerList(pugi::xml_node element, const char* name, Begin begin, Take take,
                              std::size_t maxItems) {
  std::string text;
  if (!Attribute(element, name, text)) return false;
  begin();
  const auto items = FeedValue::ListItems(text);
  std::size_t index = 0;
  for (std::string_view item : items) {
    if (maxItems > 0 && index == maxItems) {
      Stop(element, name, text, "more than " + std::to_string(maxItems) + " items");
      return false;
    }
    std::string why;
    const auto v = FeedValue::Integer(item, &why);
    if (!v) {
      Stop(element, name, text,
           "item " + std::to_string(index + 1) + (item.empty() ? " is empty" : " \"" + std::string(item) + "\" is " + why));
      return false;
    }
    take(index, *v);
    ++index;
  }
  return true;
}

}  // namespace overhill
