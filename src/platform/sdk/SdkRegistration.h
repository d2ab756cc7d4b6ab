#pragma once
namespace overhill {
// The simulated SDKs' components (the test advert and toast overlays) and their statics.
void RegisterSdkComponents();
}  // namespace overhill
