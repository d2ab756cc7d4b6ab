#include "platform/widgets/Image.h"
#include "ui/ScreenFixture.h"
#include "ui/UIBase.h"

namespace overhill {
namespace {

class UIBaseTest : public test::ScreenFixture {
 protected:
  // A page whose groups hold one element each, with the given times; a time of 0 leaves the
  // group empty. A fade group with a time holds one empty slot and nothing else.
  UIBase* LoadPage(float topTime, float leftTime, float emptySlotFadeTime = 0) {
    Json groups = Json::object();
    Json children = Json::array();
    auto add = [&](const char* group, const char* element, float time) {
      if (time <= 0) return;
      children.push_back({{"name", element},
                          {"position", {0, 100, 0}},
                          {"components", {{{"type", "Image"}, {"color", {1, 1, 1, 0.5}}}}}});
      groups[group] = {{"elements", {std::string("Page/") + element}}, {"time", time}};
    };
    add("topElements", "Top", topTime);
    add("leftElements", "Left", leftTime);
    if (emptySlotFadeTime > 0)
      groups["onlyFadeElements"] = {{"elements", Json::array({nullptr})}, {"time", emptySlotFadeTime}};
    Json page = {{"type", "UIBase"}};
    page.update(groups);
    LoadScene("Menu", Json::array({{{"name", "Page"}, {"components", {page}}, {"children", children}}}));
    return Object("Page")->GetComponent<UIBase>();
  }
  void StepReal(float seconds) { Step(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }
};

TEST_F(UIBaseTest, ExitDeactivatesAfterTheSumOfGroupTimesPlusAFifth) {
  struct Case {
    float top, left, emptySlotFade, expected;
  };
  for (const Case c : {Case{0, 0, 0, 0.2f}, Case{0.4f, 0.3f, 0, 0.9f}, Case{0.4f, 0, 0, 0.6f},
                       Case{0.4f, 0, 0.3f, 0.9f}}) {
    SCOPED_TRACE(c.expected);
    UIBase* page = LoadPage(c.top, c.left, c.emptySlotFade);
    StepReal(1);
    Time::timeScale = 0;  // the pause page leaves with the clock stopped too
    EXPECT_FLOAT_EQ(page->TweenOutAllElements(), c.expected);
    StepReal(c.expected - 0.03f);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    StepReal(0.05f);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    Time::timeScale = 1;
  }
}

TEST_F(UIBaseTest, EntrySlidesInFromItsSideAndEndsOpaqueInPlaceEvenWhilePaused) {
  Time::timeScale = 0;
  UIBase* page = LoadPage(0.4f, 0.3f);
  GameObject* top = Object("Top");
  GameObject* left = Object("Left");
  EXPECT_FLOAT_EQ(top->transform().localPosition().y, 600);  // 500 above its place
  EXPECT_FLOAT_EQ(left->transform().localPosition().x, -500);
  EXPECT_FLOAT_EQ(top->GetComponent<Image>()->alpha(), 0);
  StepReal(0.5f);
  EXPECT_NEAR(top->transform().localPosition().y, 100, 1e-3);
  EXPECT_NEAR(left->transform().localPosition().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(top->GetComponent<Image>()->alpha(), 1);

  // Out and in again: the layout is back in place for the next entry.
  page->TweenOutAllElements();
  StepReal(1);
  page->gameObject()->SetActive(true);
  StepReal(0.5f);
  EXPECT_NEAR(top->transform().localPosition().y, 100, 1e-3);
  EXPECT_NEAR(left->transform().localPosition().x, 0, 1e-3);
}

// The end of an exit is a delayed step of its own: a page switched off from outside during its
// exit still gets its layout back in time for the next entry.
TEST_F(UIBaseTest, AnExitSwitchedOffFromOutsideStillPutsTheLayoutBack) {
  UIBase* page = LoadPage(0.4f, 0.3f);
  StepReal(1);
  page->TweenOutAllElements();
  StepReal(0.1f);
  page->gameObject()->SetActive(false);
  StepReal(1);
  EXPECT_NEAR(Object("Top")->transform().localPosition().y, 100, 1e-3);
  EXPECT_NEAR(Object("Left")->transform().localPosition().x, 0, 1e-3);
  page->gameObject()->SetActive(true);
  StepReal(0.5f);
  EXPECT_NEAR(Object("Top")->transform().localPosition().y, 100, 1e-3);
  EXPECT_TRUE(page->gameObject()->activeSelf());
}

}  // namespace
}  // namespace overhill
