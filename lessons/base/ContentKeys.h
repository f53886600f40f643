// Content keys taken from a lesson's own lists (narration names, picture addresses): a list may
// name only what the content store holds, never a path, so the names are checked before use.
//
//   if (!IsSimpleName(item.ID)) { /* one warning, nothing played */ }
//   if (!IsContentKey(item.DetailImage)) { /* one warning, nothing loaded */ }
#pragma once

#include <string_view>

namespace globe {

// A name usable as one segment of a content address: letters, digits, '_', '-' and '.', not
// empty and not made of dots alone.
bool IsSimpleName(std::string_view name);
// A content address from a list: simple names joined by '/' (no empty, '.' or '..' segment, no
// scheme, no leading '/').
bool IsContentKey(std::string_view address);

}  // namespace globe
