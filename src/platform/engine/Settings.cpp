/*
 * Keeps the program's settings as one JSON tree that is read by dotted path, with a table of
 * allowed values beside it. Loading strips the declarations out of the defaults into plain values
 * and ranges, checks the defaults, lays the overlay on top and only then replaces the settings in
 * force. Set sends its single value through the same overlay step, so it meets the same checks as
 * a file. The getters only look up the tree and fall back when a key is missing or holds another
 * kind of value.
 */
#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#ifndef __EMSCRIPTEN__
#include <future>
#endif
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "JsonDepth.h"

namespace overhill {
namespace {

// The valid values of one setting, as declared beside its default.
struct Range {
  // Both bounds are inclusive, and either may be absent.
  std::optional<double> min, max;
  std::string minText, maxText;  // as written
  std::optional<Json> oneOf;
  std::optional<std::string> pattern;
  std::shared_ptr<const std::regex> compiled;  // the pattern, compiled when it was read
};

// Each distinct pattern compiled once for the process: a std::regex takes longer to compile
// than the whole settings file takes to read, and many settings share one pattern (every key,
// every identifier of one service). Null when the pattern is not valid.
std::map<std::string, std::shared_ptr<const std::regex>>& CompiledPatterns() {
  static std::map<std::string, std::shared_ptr<const std::regex>> compiled;
  return compiled;
}

// Returns null instead of throwing, so it can run on a worker thread and leave the error to
// ReadRange, which knows the setting's path.
std::shared_ptr<const std::regex> Compile(const std::string& pattern) {
  try {
    return std::make_shared<const std::regex>(pattern);
  } catch (const std::regex_error&) {
    return nullptr;
  }
}

std::shared_ptr<const std::regex> Compiled(const std::string& pattern) {
  auto& compiled = CompiledPatterns();
  auto it = compiled.find(pattern);
  if (it != compiled.end()) return it->second;
  // A null result is stored too, so an invalid pattern is not compiled again.
  return compiled.emplace(pattern, Compile(pattern)).first->second;
}

// Ranges by dotted path.
std::map<std::string, Range>& Ranges() {
  static std::map<std::string, Range> r;
  return r;
}

Json& Store() {
  static Json j = Json::object();
  return j;
}

// The settings as loaded, before any Set: what a reset goes back to.
Json& Loaded() {
  static Json j = Json::object();
  return j;
}

const char* TypeName(const Json& j) {
  if (j.is_boolean()) return "true or false";
  // Must come before the is_number test, which is also true for whole numbers.
  if (j.is_number_integer()) return "a whole number";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  return "null";
}

bool SameKind(const Json& a, const Json& b) {
  // A whole-number setting takes only whole numbers, while a fractional one takes both: a default
  // of 0.5 accepts 2, but a default of 2 refuses 2.5. Comparing type() would not do here, as the
  // library gives signed, unsigned and floating numbers different types.
  if (a.is_number() && b.is_number()) return !a.is_number_integer() || b.is_number_integer();
  return a.type() == b.type();
}

// A declaration needs "default" and at least one rule, with no other keys. {"default": 3} alone,
// or an object with a foreign key among them, is an ordinary group of settings.
bool IsDeclaration(const Json& j) {
  if (!j.is_object() || !j.contains("default") || j.size() < 2) return false;
  for (auto& [key, value] : j.items())
    if (key != "default" && key != "min" && key != "max" && key != "oneOf" && key != "pattern")
      return false;
  return true;
}

// Joins the rules into the end of a "must be" message: min 1, max 10 and oneOf [1,5] give "between
// 1 and 10, one of [1,5]".
std::string RangeText(const Range& r) {
  std::string text;
  if (r.min && r.max)
    text = "between " + r.minText + " and " + r.maxText;
  else if (r.min)
    text = "at least " + r.minText;
  else if (r.max)
    text = "at most " + r.maxText;
  if (r.oneOf) text += (text.empty() ? "one of " : ", one of ") + r.oneOf->dump();
  if (r.pattern) text += (text.empty() ? "" : ", ") + std::string("a text matching ") + *r.pattern;
  return text;
}

void CheckValue(const std::string& path, const Json& value) {
  // Comes before the range lookup so that settings without a range refuse NaN and infinity as
  // well.
  if (value.is_number_float() && !std::isfinite(value.get<double>()))
    throw SettingsError("setting '" + path + "' must be a finite number");
  auto it = Ranges().find(path);
  if (it == Ranges().end()) return;
  const Range& r = it->second;
  bool ok = true;
  if (value.is_number()) {
    const double v = value.get<double>();
    ok = (!r.min || v >= *r.min) && (!r.max || v <= *r.max);
  }
  // Values compare as JSON, where 1 and 1.0 are equal.
  if (r.oneOf) ok = ok && std::find(r.oneOf->begin(), r.oneOf->end(), value) != r.oneOf->end();
  // regex_match needs the whole text to match: [a-z]+ accepts "abc" but refuses "abc1".
  if (r.pattern && value.is_string())
    ok = ok && std::regex_match(value.get<std::string>(), *r.compiled);
  if (!ok)
    throw SettingsError("setting '" + path + "' must be " + RangeText(r) + ", not " +
                        value.dump());
}

Range ReadRange(const std::string& path, const Json& d) {
  Range r;
  // Reads one bound if it is present. The default must be a number too, or the bound could never
  // apply to the setting.
  auto bound = [&](const char* key, std::optional<double>& out, std::string& text) {
    if (!d.contains(key)) return;
    if (!d[key].is_number() || !d["default"].is_number())
      throw SettingsError("setting '" + path + "': \"" + key + "\" is for numbers");
    out = d[key].get<double>();
    text = d[key].dump();
  };
  bound("min", r.min, r.minText);
  bound("max", r.max, r.maxText);
  if (d.contains("oneOf")) {
    if (!d["oneOf"].is_array() || d["oneOf"].empty())
      throw SettingsError("setting '" + path + "': \"oneOf\" must be a list of values");
    r.oneOf = d["oneOf"];
  }
  if (d.contains("pattern")) {
    if (!d["pattern"].is_string() || !d["default"].is_string())
      throw SettingsError("setting '" + path + "': \"pattern\" is for texts");
    r.compiled = Compiled(d["pattern"].get<std::string>());
    if (!r.compiled) throw SettingsError("setting '" + path + "': \"pattern\" is not a valid pattern");
    r.pattern = d["pattern"].get<std::string>();
  }
  return r;
}

#ifndef __EMSCRIPTEN__
// Follows the same walk as TakeDeclarations: a declaration is taken as a leaf and only other
// objects are entered. Patterns that are not texts are passed over here and rejected later by
// ReadRange.
void CollectPatterns(const Json& node, std::vector<std::string>& out) {
  for (auto& [key, value] : node.items()) {
    if (IsDeclaration(value)) {
      const auto p = value.find("pattern");
      if (p != value.end() && p->is_string()) out.push_back(p->get<std::string>());
    } else if (value.is_object()) {
      CollectPatterns(value, out);
    }
  }
}
#endif

// The patterns not compiled yet, each on a thread of its own (the first start compiles them
// all, 4.5 M instructions, most of them building each bracket's table of 256 characters); the
// declarations then find them compiled, or null where a pattern is not valid, as before.
void CompilePatternsAhead(const Json& defaults) {
#ifndef __EMSCRIPTEN__
  std::vector<std::string> patterns;
  CollectPatterns(defaults, patterns);
  auto& compiled = CompiledPatterns();
  std::vector<std::pair<std::string, std::future<std::shared_ptr<const std::regex>>>> compiling;
  for (const std::string& p : patterns) {
    if (compiled.count(p)) continue;
    // Many settings may share a pattern, so one already being compiled in this round is not
    // started twice.
    if (std::any_of(compiling.begin(), compiling.end(), [&](const auto& c) { return c.first == p; }))
      continue;
    compiling.emplace_back(p, std::async(std::launch::async, Compile, p));
  }
  // Waits for each thread in turn. The shared map is touched only on the calling thread, the
  // workers just return their result, so it needs no lock.
  for (auto& [pattern, re] : compiling) compiled.emplace(pattern, re.get());
#else
  (void)defaults;  // no threads: each pattern is compiled when its declaration is read
#endif
}

// Replaces each declaration in the defaults by its default, keeping its range, and checks
// every default against its own range.
void TakeDeclarations(Json& node, const std::string& prefix, std::map<std::string, Range>& out) {
  // With {"audio": {"volume": {"default": 0.8, "min": 0, "max": 1}}}, the tree becomes {"audio":
  // {"volume": 0.8}} and the range is filed under "audio.volume".
  for (auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (IsDeclaration(value)) {
      out[path] = ReadRange(path, value);
      Json d = value["default"];
      value = std::move(d);
    } else if (value.is_object()) {
      TakeDeclarations(value, path, out);
    }
  }
}

// Looks ranges up through Ranges(), so the new table must be in place before this runs.
void CheckAll(const Json& node, const std::string& prefix) {
  for (auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object())
      CheckAll(value, path);
    else
      CheckValue(path, value);
  }
}

// Only keys already in base are accepted, so the defaults define which settings exist. Values are
// written as the walk goes and a throw leaves the earlier ones changed, which is why LoadJson
// overlays its own copy.
void Overlay(Json& base, const Json& over, const std::string& prefix) {
  for (auto& [key, value] : over.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (!base.contains(key)) throw SettingsError("unknown setting '" + path + "'");
    Json& target = base[key];
    if (!SameKind(target, value))
      throw SettingsError("setting '" + path + "' must be " + TypeName(target));
    if (target.is_object()) {
      Overlay(target, value, path);
    } else {
      CheckValue(path, value);
      // Arrays land here too and are replaced whole, not merged element by element.
      target = value;
    }
  }
}

Json ReadJson(const std::string& file) {
  // A folder opens as an empty stream, which would read as a file cut short.
  std::error_code ec;
  // The error_code form does not throw; for a missing path it returns false, and the open below
  // reports it.
  if (std::filesystem::is_directory(file, ec))
    throw SettingsError(file + " is a folder, not a settings file");
  std::ifstream in(file);
  if (!in) throw SettingsError("cannot open settings file " + file);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = std::move(ss).str();
  // Nesting is capped before parsing, before any deep tree exists to walk or destroy.
  if (JsonDepth::Of(text) > Settings::kMaxDepth)
    throw SettingsError(file + " nests deeper than " + std::to_string(Settings::kMaxDepth) +
                        " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw SettingsError(file + " is not valid JSON: " + e.what());
  }
}

// Steps down one object per dotted part; null when a part is missing or its parent is not an
// object. The pointer leads into the live store, so use it before the settings change.
const Json* Find(const std::string& key) {
  const Json* at = &Store();
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    // For the last part dot is npos, and the resulting length is past the end, which substr cuts
    // to the rest of the key.
    std::string part = key.substr(start, dot - start);
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
    if (dot == std::string::npos) return at;
    start = dot + 1;
  }
}

}  // namespace

void Settings::Load(const std::string& defaultsFile, const std::string& overlayFile) {
  // An empty overlay name means the defaults are used alone.
  Json overlay = overlayFile.empty() ? Json::object() : ReadJson(overlayFile);
  try {
    LoadJson(ReadJson(defaultsFile), overlay);
  } catch (const SettingsError& e) {
    throw SettingsError((overlayFile.empty() ? defaultsFile : overlayFile) + ": " + e.what());
  }
}

void Settings::LoadJson(Json defaults, const Json& overlay) {
  if (!defaults.is_object()) throw SettingsError("settings must be a JSON object");
  if (!overlay.is_object()) throw SettingsError("settings must be a JSON object");
  // The version describes the file and is not a setting. It is removed from the overlay as well,
  // where Overlay would otherwise refuse it as unknown.
  defaults.erase("version");
  std::map<std::string, Range> ranges;
  CompilePatternsAhead(defaults);
  TakeDeclarations(defaults, "", ranges);
  // CheckValue reads the shared table, so the new ranges go in before the checks. The local
  // variable now holds the old ones, ready for the catch below to put back.
  std::swap(Ranges(), ranges);
  try {
    CheckAll(defaults, "");
    Json over = overlay;
    over.erase("version");
    Overlay(defaults, over, "");
  } catch (...) {
    std::swap(Ranges(), ranges);  // the settings in force stay whole
    throw;
  }
  // Reached only when every check has passed, so a failed load changes neither copy.
  Loaded() = defaults;
  Store() = std::move(defaults);
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const Json* j = Find(key);
  return j && j->is_string() ? j->get<std::string>() : fallback;
}
long long Settings::GetInt(const std::string& key, long long fallback) {
  const Json* j = Find(key);
  // A fractional number is cut towards zero: 2.7 reads as 2.
  return j && j->is_number() ? j->get<long long>() : fallback;
}
double Settings::GetDouble(const std::string& key, double fallback) {
  const Json* j = Find(key);
  return j && j->is_number() ? j->get<double>() : fallback;
}
bool Settings::GetBool(const std::string& key, bool fallback) {
  const Json* j = Find(key);
  return j && j->is_boolean() ? j->get<bool>() : fallback;
}
const Json& Settings::All() { return Store(); }

// Wraps the value in a one-setting overlay: "audio.volume" with 0.5 becomes {"audio": {"volume":
// 0.5}}. An unknown key, a wrong kind or a value out of range therefore throws just as it would
// from a file.
void Settings::Set(const std::string& key, Json value) {
  Json over = Json::object();
  Json* at = &over;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot - start);
    if (dot == std::string::npos) {
      (*at)[part] = std::move(value);
      break;
    }
    // Indexing creates the missing key as null, and the next round's indexing turns that null into
    // an object.
    at = &(*at)[part];
    start = dot + 1;
  }
  Overlay(Store(), over, "");
}

// The ranges stay, since they belong to the same load as the restored values.
void Settings::ResetStatics() { Store() = Loaded(); }

}  // namespace overhill
