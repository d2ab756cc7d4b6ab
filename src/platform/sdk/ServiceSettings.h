#pragma once
// The script action "service NAME SETTING VALUE": sets "sdk.NAME.SETTING" for the rest of the
// run, so a tester can make a simulated service answer another way (no fill, a failed show, a
// video without its reward ...). VALUE is read as the setting's own type: true/false, a
// number, or a text. Returns false, with the reason, for an unknown setting or a wrong value.
#include <string>

namespace overhill {

class ServiceSettings {
 public:
  static bool Apply(const std::string& words, std::string* why);
};

}  // namespace overhill
