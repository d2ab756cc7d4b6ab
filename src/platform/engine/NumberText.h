#pragma once
// std::from_chars for doubles, where the standard library has it, and the same rules where it
// does not (the web build's libc++): no leading space or plus sign, no hexadecimal, the end of
// the number in `ptr`, result_out_of_range for a value beyond a double.
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace overhill {

inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const std::string text(first, last);
  const bool refused = text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
                       text[0] == '+' || text.find_first_of("xX") != std::string::npos;
  if (refused) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
#endif
}

}  // namespace overhill
