/*
 * Reads required elements and typed attributes from a parsed feed and records where reading
 * stopped. The typed readers take the text through Attribute, parse it with FeedValue and write
 * their output after a successful parse. A failure fills stop_ and returns false. Line numbers
 * come from counting newlines in source_, which therefore has to be the very text the document was
 * parsed from.
 */
#include "kit/FeedReading.h"

#include <algorithm>

namespace overhill {

bool FeedReading::Element(pugi::xml_node parent, const char* name, pugi::xml_node& out) {
  // A null parent means the document had no root, which gets its own reason below.
  out = parent ? parent.child(name) : pugi::xml_node();
  if (out) return true;
  FeedStop s;
  s.element = name;
  s.reason = parent ? "missing element (inside <" + std::string(parent.name()) + ">)" : "no root element";
  // The missing element has no position, so the parent's line is reported.
  s.line = LineOf(parent);
  stop_ = std::move(s);
  return false;
}

bool FeedReading::Attribute(pugi::xml_node element, const char* name, std::string& out) {
  const pugi::xml_attribute a = element.attribute(name);
  if (!a) {
    Stop(element, name, "", "missing attribute");
    return false;
  }
  out = a.value();
  return true;
}

bool FeedReading::Integer(pugi::xml_node element, const char* name, int& out, FeedValue::IntRange range) {
  std::string text, why;
  // Attribute has already recorded the stop here; a second one would replace its "missing
  // attribute" reason.
  if (!Attribute(element, name, text)) return false;
  const auto v = FeedValue::Integer(text, &why, range);
  if (!v) {
    Stop(element, name, text, why);
    return false;
  }
  out = *v;
  return true;
}

bool FeedReading::Seconds(pugi::xml_node element, const char* name, float& out) {
  std::string text, why;
  if (!Attribute(element, name, text)) return false;
  const auto v = FeedValue::Seconds(text, &why);
  if (!v) {
    Stop(element, name, text, why);
    return false;
  }
  out = *v;
  return true;
}

bool FeedReading::Pair(pugi::xml_node element, const char* name, std::string& first, std::string& second) {
  std::string text, why;
  if (!Attribute(element, name, text)) return false;
  const auto v = FeedValue::Pair(text, &why);
  if (!v) {
    // The pair holds ids, which are never written out: only their length is.
    Stop(element, name, "(" + std::to_string(text.size()) + " characters)", why);
    return false;
  }
  first = v->first;
  second = v->second;
  return true;
}

void FeedReading::Stop(pugi::xml_node element, const char* attribute, std::string value, std::string reason) {
  FeedStop s;
  s.element = element.name();
  s.attribute = attribute ? attribute : "";
  s.value = std::move(value);
  s.reason = std::move(reason);
  s.line = attribute ? LineOfAttribute(element, attribute) : LineOf(element);
  // A later stop replaces an earlier one, so callers must quit at the first false answer to keep
  // the original cause.
  stop_ = std::move(s);
}

void FeedReading::StopAt(std::string element, std::string reason, int line) {
  FeedStop s;
  s.element = std::move(element);
  s.reason = std::move(reason);
  s.line = line;
  stop_ = std::move(s);
}

void FeedReading::Stored(std::string field, std::string value) {
  stored_.push_back({std::move(field), std::move(value)});
}

int FeedReading::LineOf(pugi::xml_node node) const {
  if (!node || source_.empty() || node.type() == pugi::node_document) return 0;
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0 || static_cast<std::size_t>(offset) > source_.size()) return 0;
  return 1 + static_cast<int>(std::count(source_.begin(), source_.begin() + offset, '\n'));
}

// An attribute has no offset of its own: its name is looked for inside the element's start tag.
int FeedReading::LineOfAttribute(pugi::xml_node element, const char* name) const {
  const int line = LineOf(element);
  if (line == 0) return 0;
  const std::size_t start = static_cast<std::size_t>(element.offset_debug());
  const std::size_t tagEnd = source_.find('>', start);
  const std::string needle = std::string(name) + "=";
  std::size_t at = start;
  // If the tag has no '>', tagEnd is npos, the largest size, and the search runs on to the end of
  // the source.
  while ((at = source_.find(needle, at)) != std::string::npos && at < tagEnd) {
    const char before = at > 0 ? source_[at - 1] : ' ';
    // White space must come before the name, so that looking for "min=" does not match inside
    // "admin=". Newlines are counted up to the attribute itself, which may sit on a later line
    // than its element.
    if (before == ' ' || before == '\t' || before == '\n' || before == '\r')
      return 1 + static_cast<int>(std::count(source_.begin(), source_.begin() + at, '\n'));
    at += needle.size();
  }
  // The name may be written differently from the needle, for example with a space before '='; the
  // element's line then serves.
  return line;
}

}  // namespace overhill
