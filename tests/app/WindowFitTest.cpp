// A window asked larger than the screen opens at the largest size of its proportions that
// leaves room for its frame; one that fits keeps its size.
#include <gtest/gtest.h>

#include "app/WindowFit.h"

namespace overhill::test {
namespace {

TEST(WindowFit, ShrinksOnlyWhatDoesNotFitKeepingItsProportions) {
  struct Case {
    WindowSize asked, area, expected;
  };
  const Case cases[] = {
      {{1280, 720}, {1920, 1040}, {1280, 720}},  // fits: as asked
      {{1280, 720}, {1280, 720}, {1280, 720}},   // exactly
      {{1280, 720}, {1024, 740}, {921, 518}},    // too wide: width decides
      {{1280, 720}, {1366, 600}, {960, 540}},    // too tall: height decides
      {{1280, 720}, {0, 0}, {1280, 720}},        // no area known: as asked
  };
  for (const Case& c : cases) {
    const WindowSize got = FitWindowToArea(c.asked, c.area);
    EXPECT_EQ(got.width, c.expected.width) << c.area.width << "x" << c.area.height;
    EXPECT_EQ(got.height, c.expected.height) << c.area.width << "x" << c.area.height;
  }
}

}  // namespace
}  // namespace overhill::test
