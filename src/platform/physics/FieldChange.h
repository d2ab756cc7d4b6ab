#pragma once
// Run-time field writes reach Box2D at the next step: each component keeps the value last
// handed over next to the field, and the sync hands over only what differs.
namespace overhill {

// True (and `applied` brought up to date) when the field was written since it was handed over.
template <typename T>
bool TakeChange(const T& field, T& applied) {
  if (field == applied) return false;
  applied = field;
  return true;
}

}  // namespace overhill
