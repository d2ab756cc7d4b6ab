#pragma once
// The changes the store holds that are not on disk yet, in the order they must be applied,
// with each key's latest change only: a key set ten times while the file was held is written
// once.
#include <vector>

#include "PrefsDatabase.h"

namespace overhill {

class PendingChanges {
 public:
  void Add(PrefChange change);
  void Clear() { changes_.clear(); }
  bool empty() const { return changes_.empty(); }
  int size() const { return static_cast<int>(changes_.size()); }
  const std::vector<PrefChange>& changes() const { return changes_; }

 private:
  std::vector<PrefChange> changes_;
};

}  // namespace overhill
