#include "Statics.h"

#include <map>

namespace overhill {
namespace {
std::map<std::string, std::function<void()>>& Resets() {
  static std::map<std::string, std::function<void()>> r;
  return r;
}
}  // namespace

void Statics::Register(const std::string& owner, std::function<void()> reset) {
  Resets()[owner] = std::move(reset);
}

void Statics::ResetAll() {
  for (auto& [owner, reset] : Resets()) reset();
}

}  // namespace overhill
