#pragma once
// The simulated phone services' frame hooks and script verbs, installed once per process.
namespace overhill {
void RegisterSdkServices();
}  // namespace overhill
