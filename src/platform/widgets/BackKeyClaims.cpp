#include "platform/widgets/BackKeyClaims.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"

namespace overhill {

namespace {

// Where the owner's canvas is drawn among the visible ones (higher on top); -1 when hidden.
int DrawRank(const Component* owner) {
  const Canvas* canvas = owner->gameObject()->GetComponentInParent<Canvas>();
  if (!canvas) return -1;
  const std::vector<Canvas*> order = Canvas::InDrawOrder();
  const auto at = std::find(order.begin(), order.end(), canvas);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

}  // namespace

void BackKeyClaims::Add(Claim claim) {
  Withdraw(claim.owner.get());
  claims_.push_back(std::move(claim));
}

void BackKeyClaims::Withdraw(const Component* owner) {
  std::erase_if(claims_, [owner](const Claim& c) { return !c.owner || c.owner == owner; });
}

bool BackKeyClaims::CloseTopmost() {
  const Claim* top = nullptr;
  int topRank = -2;
  for (const Claim& c : claims_) {
    if (!c.owner || !c.isOpen()) continue;
    // Equal ranks: the later claim, like a canvas later in the scene, is on top.
    const int rank = DrawRank(c.owner.get());
    if (rank >= topRank) top = &c, topRank = rank;
  }
  if (!top) return false;
  // Copied first: closing may withdraw the claim and reshape the list.
  const std::function<void()> close = top->close;
  close();
  return true;
}

}  // namespace overhill
