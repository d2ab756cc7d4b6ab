// Settings hold to the ranges declared beside their defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using SettingsRanges = TestWorld;

// One sample of each form the tests need: number ranges, a list of choices, a text pattern, a
// plain group that happens to hold a "default" key, and a bare boolean without a range.
const Json kDefaults = Json::parse(R"({
  "net": {"timeoutSeconds": {"default": 30, "min": 1, "max": 600},
          "maxBodyBytes": {"default": 8388608, "min": 1024, "max": 268435456},
          "ratio": {"default": 0.5, "min": 0, "max": 1}},
  "answer": {"default": "fill", "oneOf": ["fill", "nofill"]},
  "host": {"default": "", "pattern": "(https://[a-z.]+)?"},
  "sdk": {"default": {"mode": "x"}},
  "vsync": true
})");

// Loads the overlay over kDefaults and returns the text of the SettingsError, or an empty string
// when the load succeeds. A search for a message in the result therefore also fails when nothing
// was refused. Other exception types pass through to the test.
std::string LoadError(const Json& overlay) {
  try {
    Settings::LoadJson(kDefaults, overlay);
  } catch (const SettingsError& e) {
    return e.what();
  }
  return "";
}

TEST_F(SettingsRanges, ValuesOutsideTheirRangeAreRefusedByName) {
  struct Case {
    Json overlay;
    std::string says;
  };
  // The wrong values lie below a minimum, above a maximum, outside a list and outside a pattern.
  // 1e39 is finite as a double but too large for a float, so it checks the range on a number that
  // narrowing would turn into infinity.
  const Case cases[] = {
      {{{"net", {{"maxBodyBytes", -1}}}}, "'net.maxBodyBytes' must be between 1024 and 268435456, not -1"},
      {{{"net", {{"timeoutSeconds", -5}}}}, "'net.timeoutSeconds' must be between 1 and 600"},
      {{{"net", {{"timeoutSeconds", 0}}}}, "'net.timeoutSeconds'"},
      {{{"net", {{"ratio", 1e39}}}}, "'net.ratio' must be between 0 and 1"},
      {{{"answer", "maybe"}}, R"('answer' must be one of ["fill","nofill"], not "maybe")"},
      {{{"host", "http://evil"}}, "'host' must be a text matching"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(LoadError(c.overlay).find(c.says), std::string::npos)
        << c.overlay.dump() << " gave: " << LoadError(c.overlay);
  }
  // A refused file leaves the settings in force whole, ranges included.
  Settings::LoadJson(kDefaults, Json::object());
  EXPECT_THROW(Settings::LoadJson(kDefaults, {{"net", {{"timeoutSeconds", -5}}}}), SettingsError);
  // The minimum of 1 still applies after the refused load, and Set is held to it just as a file
  // is.
  EXPECT_THROW(Settings::Set("net.timeoutSeconds", 0), SettingsError);
}

TEST_F(SettingsRanges, DeclarationsReadAsTheirDefaultsAndBoundsAreInclusive) {
  // 600 is the declared maximum and 1024 the declared minimum, so a strict comparison at either
  // end would refuse this load.
  Settings::LoadJson(kDefaults, {{"net", {{"timeoutSeconds", 600}, {"maxBodyBytes", 1024}}},
                                 {"host", "https://feeds.example"}});
  EXPECT_EQ(Settings::GetInt("net.timeoutSeconds"), 600);
  EXPECT_EQ(Settings::GetInt("net.maxBodyBytes"), 1024);
  EXPECT_DOUBLE_EQ(Settings::GetDouble("net.ratio"), 0.5);
  EXPECT_EQ(Settings::GetString("answer"), "fill");
  EXPECT_EQ(Settings::GetString("host"), "https://feeds.example");
  // An object with "default" and nothing that declares a range is a group like any other.
  EXPECT_EQ(Settings::GetString("sdk.default.mode"), "x");
  EXPECT_TRUE(Settings::GetBool("vsync"));
}

TEST_F(SettingsRanges, ADefaultOutsideItsOwnRangeOrABadDeclarationIsAnError) {
  // Three separate faults: a default of 0 under a minimum of 1, a numeric bound on a text default,
  // and a pattern with an unclosed group that cannot compile as a regular expression.
  EXPECT_THROW(Settings::LoadJson({{"t", {{"default", 0}, {"min", 1}}}}, Json::object()),
               SettingsError);
  EXPECT_THROW(Settings::LoadJson({{"t", {{"default", "a"}, {"min", 1}}}}, Json::object()),
               SettingsError);
  EXPECT_THROW(Settings::LoadJson({{"t", {{"default", "a"}, {"pattern", "("}}}}, Json::object()),
               SettingsError);
}

TEST_F(SettingsRanges, ADeeplyNestedFileIsRefusedWithoutOverflowingTheStack) {
  const auto file = profileDir / "deep.json";
  {
    // The inner scope closes the stream, so the whole file is on disk before Load reads it. Its
    // 60000 brackets are balanced, which leaves depth as the reason to refuse it.
    std::ofstream out(file);
    out << "{\"a\":";
    for (int i = 0; i < 60000; ++i) out << '[';
    for (int i = 0; i < 60000; ++i) out << ']';
    out << '}';
  }
  try {
    Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", file.string());
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("nests deeper than"), std::string::npos) << e.what();
  }
}

// Each number and text of the game's defaults declares its valid values.
void ExpectRanges(const Json& node, const std::string& prefix) {
  for (auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (key == "version" && prefix.empty()) continue;
    // This has to come before the descent below: inside a declaration, the number under "default"
    // would itself be reported as lacking a range.
    if (value.is_object() && value.contains("default")) continue;  // a declaration
    if (value.is_object()) {
      ExpectRanges(value, path);
    } else {
      // Booleans need no range. Any other value that is not an object, arrays and null included,
      // fails here under its dotted path, such as 'net.timeoutSeconds'.
      EXPECT_TRUE(value.is_boolean())
          << "setting '" << path << "' needs its range: {\"default\": " << value.dump()
          << ", \"min\": ..., \"max\": ...} (or \"oneOf\", or \"pattern\" for texts)";
    }
  }
}

TEST_F(SettingsRanges, EveryGameSettingDeclaresItsRange) {
  std::ifstream in(std::string(OVERHILL_ASSETS_DIR) + "/settings.json");
  // The walk uses the raw JSON because loaded settings read as their default values, with the
  // declarations no longer visible.
  const Json raw = Json::parse(in);
  ExpectRanges(raw, "");
  EXPECT_NO_THROW(Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", ""));
}

}  // namespace
}  // namespace overhill::test
