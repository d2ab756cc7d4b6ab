/*
 * Serves small blocks from 64 KiB slabs, with one free list and one bump pointer per size class.
 * Allocate prefers a freed block, then the slab's unused rest, then a new slab. Sizes of 0 or
 * above 2048 bytes bypass the pool in both directions.
 */
#include "ComponentPool.h"

#include <new>
#include <vector>

namespace overhill {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 2048;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

// The link lies inside the freed block itself, so even the smallest block must hold a pointer.
struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* bump = nullptr;
  char* end = nullptr;
};

struct Pools {
  SizeClass classes[kClasses];
  std::vector<void*> slabs;
  ~Pools() {
    for (void* s : slabs) ::operator delete(s, std::align_val_t(64));
  }
};

// Never destroyed: objects still alive at process exit, in statics destroyed in whatever
// order, free into it safely.
Pools& P() {
  static Pools* pools = new Pools;
  return *pools;
}

// Rounds up to 16-byte steps: 1 to 16 bytes give class 0, 17 gives 1, 2048 gives 127. Zero would
// wrap around, so callers filter it out first.
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

}  // namespace

void* ComponentPool::Allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > kMaxPooled) return ::operator new(bytes);
  SizeClass& c = P().classes[ClassOf(bytes)];
  if (c.free) {
    FreeBlock* b = c.free;
    c.free = b->next;
    return b;
  }
  const std::size_t block = (ClassOf(bytes) + 1) * kGranule;
  // A tail too short for a block is left unused: 48-byte blocks fit 1365 times and leave 16 bytes.
  if (!c.bump || c.bump + block > c.end) {
    void* slab = ::operator new(kSlabBytes, std::align_val_t(64));
    P().slabs.push_back(slab);
    c.bump = static_cast<char*>(slab);
    c.end = c.bump + kSlabBytes;
  }
  void* p = c.bump;
  c.bump += block;
  return p;
}

// bytes must be the size given to Allocate, as it alone selects the list the block joins.
void ComponentPool::Free(void* p, std::size_t bytes) {
  if (!p) return;
  if (bytes == 0 || bytes > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  SizeClass& c = P().classes[ClassOf(bytes)];
  auto* b = static_cast<FreeBlock*>(p);
  b->next = c.free;
  c.free = b;
}

}  // namespace overhill
