#pragma once
// Registers the widget components and their statics.
namespace overhill {
void RegisterWidgetComponents();
}  // namespace overhill
