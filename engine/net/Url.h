// Text escaping for URLs and forms.
//
// Two escapes exist because callers need both:
//   EscapeURL(text)         query text: a space becomes "+", every byte other than ASCII letters,
//                           digits and "-._~" becomes "%XX" (upper-case hex, one per UTF-8 byte).
//                           "New York" -> "New+York", "39.9,116.4" -> "39.9%2C116.4".
//   EscapeDataString(text)  the URI data escape of the .NET runtime (Uri.EscapeDataString): the
//                           same, except that a space becomes "%20". "a b" -> "a%20b".
// FormUrlEncode builds an application/x-www-form-urlencoded body from fields in order, each name
// and value escaped with EscapeURL ("name=value&..."). It escapes exactly once: a caller that wants
// its value escaped twice on the wire (some services expect "a%2520b" for "a b") escapes the value
// itself first, e.g. FormUrlEncode({{"data", EscapeDataString(text)}}).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Escapes text for a URL query: space as "+", other reserved bytes as %XX.
std::string EscapeURL(const std::string& text);
// Escapes text as URI data: space as "%20", other reserved bytes as %XX.
std::string EscapeDataString(const std::string& text);
// Undoes either escape: "+" becomes a space, %XX its byte; a malformed "%" stays as it is.
std::string UnEscapeURL(const std::string& text);
// Joins fields as "name=value&name=value" with EscapeURL applied to names and values.
std::string FormUrlEncode(const FormFields& fields);
// Escapes each "/"-separated segment of a relative path with EscapeDataString, keeping the "/".
std::string EscapePath(const std::string& path);

}  // namespace engine
