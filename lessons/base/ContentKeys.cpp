/*
 * Checks text against a fixed ASCII set, and an address one segment at a time, so a single bad
 * segment refuses the whole address.
 */
#include "lessons/base/ContentKeys.h"

namespace globe {

bool IsSimpleName(std::string_view name) {
  if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool IsContentKey(std::string_view address) {
  if (address.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = address.find('/', start);
    // For "a//b" the second segment is empty and is refused; "a/" fails the same way on its last
    // segment.
    if (!IsSimpleName(address.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace globe
