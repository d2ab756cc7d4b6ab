#pragma once
namespace overhill {
// The tween library's components (the animator).
void RegisterTweenComponents();
}  // namespace overhill
