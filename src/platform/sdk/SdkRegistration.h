#pragma once
namespace overhill {
// The simulated SDKs' components (the test advert and toast overlays), their statics, frame
// hooks and script verbs.
void RegisterSdkComponents();
}  // namespace overhill
