/*
 * Collects answers in a list and runs those that are due in one pass per frame. InstallFrameHook
 * must have been called for that to happen by itself; otherwise answers wait until RunDue is
 * called directly.
 */
#include "platform/sdk/ServiceAnswers.h"

#include <vector>

#include "platform/engine/Frame.h"
#include "platform/engine/Time.h"

namespace overhill {
namespace {

struct Answer {
  double due;
  long long postedFrame;
  std::function<void()> run;
};
std::vector<Answer> answers;

}  // namespace

void ServiceAnswers::Post(float delaySeconds, std::function<void()> answer) {
  answers.push_back({Time::unscaledTime + delaySeconds, Time::frameCount, std::move(answer)});
}

void ServiceAnswers::RunDue() {
  // Answers posted by an answer wait for a later pass, so one cannot loop within a frame.
  std::vector<Answer> due;
  std::vector<Answer> later;
  for (auto& a : answers) {
    // An answer posted in frame 10 with no delay runs in frame 11 at the earliest. The tiny margin
    // lets through a due time that rounding has put just above the current time.
    if (a.postedFrame < Time::frameCount && a.due <= Time::unscaledTime + 1e-9)
      due.push_back(std::move(a));
    else
      later.push_back(std::move(a));
  }
  // The list is replaced before anything runs, so answers may post new ones or clear the list
  // without touching the loop below.
  answers = std::move(later);
  for (auto& a : due) a.run();
}

std::size_t ServiceAnswers::pending() { return answers.size(); }

void ServiceAnswers::InstallFrameHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Frame::Hooks().animate.push_back([](float, float) { RunDue(); });
}

void ServiceAnswers::ResetStatics() { answers.clear(); }

}  // namespace overhill
