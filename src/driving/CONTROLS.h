#pragma once
// Which driving program a vehicle runs. `auto` is a C++ keyword, so the path follower is
// spelt auto_; scene files write the number (0 manual, 1 auto).
namespace overhill {

enum class CONTROLS { manual = 0, auto_ = 1 };

}  // namespace overhill
