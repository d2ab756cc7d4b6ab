/*
 * Holds posted events in a plain list and runs the due ones from the frame's animation step. The
 * first use of the list installs the frame hook, so no separate set-up call is needed.
 */
#include "platform/sdk/SdkEventQueue.h"

#include <utility>
#include <vector>

#include "platform/engine/Frame.h"
#include "platform/engine/Time.h"

namespace overhill {

namespace {

struct Pending {
  double due = 0;
  long long order = 0;
  std::function<void()> event;
};

struct QueueState {
  std::vector<Pending> events;
  long long nextOrder = 0;
  // Stays true across ResetStatics, since the hook is not removed and a second one would poll
  // twice a frame.
  bool hooked = false;
};

QueueState& State() {
  static QueueState state;
  if (!state.hooked) {
    state.hooked = true;
    Frame::Hooks().animate.push_back([](float, float) { SdkEventQueue::Poll(); });
  }
  return state;
}

}  // namespace

void SdkEventQueue::Post(float delaySeconds, std::function<void()> event) {
  if (deliverInsideCall) {
    event();
    return;
  }
  QueueState& s = State();
  s.events.push_back({Time::unscaledTime + (delaySeconds > 0 ? delaySeconds : 0), s.nextOrder++,
                      std::move(event)});
}

void SdkEventQueue::Poll() {
  QueueState& s = State();
  // Orders only grow, so this number parts the events already waiting from those posted by the
  // events run below.
  const long long postedBefore = s.nextOrder;
  const double now = Time::unscaledTime;
  // Due events in the order they became due (ties in posting order); each is taken out before
  // it runs, so an event may post others or reset the queue.
  for (;;) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(s.events.size()); ++i) {
      const Pending& p = s.events[i];
      if (p.order >= postedBefore || p.due > now) continue;
      // With one event due at 1.5 and another at 2.0, a poll at 2.1 runs the 1.5 one first, even
      // if it was posted last. The list is searched afresh each round because the event just run
      // may have changed it.
      if (best < 0 || p.due < s.events[best].due ||
          (p.due == s.events[best].due && p.order < s.events[best].order))
        best = i;
    }
    if (best < 0) return;
    std::function<void()> event = std::move(s.events[best].event);
    s.events.erase(s.events.begin() + best);
    event();
  }
}

int SdkEventQueue::pending() { return static_cast<int>(State().events.size()); }

void SdkEventQueue::ResetStatics() {
  QueueState& s = State();
  // The order counter is left running: if an event resets the queue during a poll and then posts,
  // the new event still counts as posted after that poll began.
  s.events.clear();
  deliverInsideCall = false;
}

}  // namespace overhill
