#include "PendingChanges.h"

#include <algorithm>

namespace overhill {

void PendingChanges::Add(PrefChange change) {
  if (change.kind == PrefChange::Kind::RemoveAll) {
    // Nothing before a removal of every key matters any more.
    changes_.clear();
  } else {
    std::erase_if(changes_, [&](const PrefChange& c) {
      return c.kind != PrefChange::Kind::RemoveAll && c.entry.key == change.entry.key;
    });
  }
  changes_.push_back(std::move(change));
}

}  // namespace overhill
