/*
 * Handles text held as UTF-8 bytes while lengths, indices and comparisons count UTF-16 code units.
 * DecodeUtf8 is the base: trimming, splitting, case mapping and UnitReader step through text with
 * it, and each malformed sequence reads as U+FFFD instead of raising an error. Functions that need
 * random access convert with ToUtf16, work on units and return through FromUtf16, while exact
 * searches such as Replace and Contains stay on bytes. Surrogates encoded in three bytes are
 * tolerated on input, so that a pair arriving one unit at a time can still be joined. Bad indices,
 * widths, hex text or an empty search string in Replace throw.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Error.h"

namespace engine {
namespace {

// Stands in for whatever cannot be decoded or encoded. Once written, it cannot be told apart from
// a U+FFFD that was already in the text.
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Reads UTF-8 text one UTF-16 code unit at a time, so comparisons can go by code units without
// building a u16string.
class UnitReader {
 public:
  // Keeps only a view, so the text must outlive the reader.
  explicit UnitReader(std::string_view s) : s_(s) {}
  // Returns false at the end of the text. The flag is separate from the unit because a zero unit
  // is a legal character and cannot mark the end.
  bool Next(char16_t& unit) {
    // A character above U+FFFF takes two calls: the first returns the high half and parks the low
    // half here. Zero can mean "nothing parked" because a low surrogate is at least 0xDC00.
    if (pendingLow_ != 0) {
      unit = pendingLow_;
      pendingLow_ = 0;
      return true;
    }
    if (pos_ >= s_.size()) return false;
    char32_t cp = DecodeUtf8(s_, pos_);
    if (cp >= 0x10000) {
      // The 20 bits left after the subtraction are split ten and ten. U+1F600 leaves 0xF600,
      // giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      cp -= 0x10000;
      unit = static_cast<char16_t>(0xD800 + (cp >> 10));
      pendingLow_ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      unit = static_cast<char16_t>(cp);
    }
    return true;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  char16_t pendingLow_ = 0;
};

// Maps one unit by itself. Surrogate halves come back unchanged, so letters above U+FFFF stay
// case-sensitive in the comparisons that ignore case.
char16_t UpperUnit(char16_t u) { return static_cast<char16_t>(ToUpperInvariant(static_cast<char32_t>(u))); }

// Appends a surrogate in its generalised three-byte form (see Strings.h).
void AppendSurrogateBytes(std::string& out, char16_t u) {
  // AppendUtf8 cannot do this job, since it turns surrogates into U+FFFD. The unit 0xD83D becomes
  // the bytes ED A0 BD.
  out += static_cast<char>(0xE0 | (u >> 12));
  out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (u & 0x3F));
}

// One element per character lets a multi-byte character in a set match as a whole, not byte by
// byte. A malformed sequence in the set becomes U+FFFD and so also matches malformed sequences in
// the text.
std::u32string DecodeAll(std::string_view s) {
  std::u32string out;
  for (size_t pos = 0; pos < s.size();) out += DecodeUtf8(s, pos);
  return out;
}

bool InSet(const std::u32string& set, char32_t c) { return set.find(c) != std::u32string::npos; }

// Byte offsets [begin, end) of s left after dropping leading/trailing characters that match.
template <class Pred>
std::string TrimBy(std::string_view s, bool start, bool end, Pred matches) {
  size_t begin = 0;
  if (start) {
    while (begin < s.size()) {
      // Decode on a copy of the offset, so that begin stays in front of the first character that
      // must be kept.
      size_t next = begin;
      if (!matches(DecodeUtf8(s, next))) break;
      begin = next;
    }
  }
  size_t stop = s.size();
  if (end) {
    // Walk forward remembering where the last non-matching character ended; UTF-8 cannot be
    // decoded backwards safely when it may hold invalid bytes.
    size_t lastKeepEnd = begin;
    // With " a b " and both ends trimmed, begin is 1 and lastKeepEnd moves to 2 after "a" and to 4
    // after "b", which keeps bytes 1 to 3. If everything matches, lastKeepEnd never leaves begin
    // and the result is empty.
    for (size_t pos = begin; pos < s.size();) {
      char32_t c = DecodeUtf8(s, pos);
      if (!matches(c)) lastKeepEnd = pos;
    }
    stop = lastKeepEnd;
  }
  return std::string(s.substr(begin, stop - begin));
}

// Cuts s at each character the predicate accepts. "a,,b" gives "a", "" and "b", or just "a" and
// "b" with RemoveEmptyEntries. Empty input gives one empty part, or none with that option.
template <class Pred>
std::vector<std::string> SplitBy(std::string_view s, SplitOptions options, Pred isSeparator) {
  std::vector<std::string> parts;
  size_t partStart = 0;
  auto emit = [&](size_t endByte) {
    if (options == SplitOptions::RemoveEmptyEntries && endByte == partStart) return;
    parts.emplace_back(s.substr(partStart, endByte - partStart));
  };
  for (size_t pos = 0; pos < s.size();) {
    // Decoding moves pos past the separator, so its start is saved first: the part ends at
    // charStart and the next one begins at pos.
    size_t charStart = pos;
    if (isSeparator(DecodeUtf8(s, pos))) {
      emit(charStart);
      partStart = pos;
    }
  }
  // The last part has no separator after it to trigger emit. For "a," this call adds the trailing
  // empty part.
  emit(s.size());
  return parts;
}

// Orders by UTF-16 code units, which differs from byte order above U+FFFF: U+10000 starts with the
// unit 0xD800 and so sorts before U+FF21, although its UTF-8 bytes are larger.
int CompareUnits(std::string_view a, std::string_view b, bool ignoreCase) {
  UnitReader ra(a), rb(b);
  for (;;) {
    char16_t ua = 0, ub = 0;
    bool ha = ra.Next(ua), hb = rb.Next(ub);
    // Reached with equal units so far, so a text that is a prefix of the other sorts first, and
    // two texts ending together are equal.
    if (!ha || !hb) return ha == hb ? 0 : (ha ? 1 : -1);
    if (ignoreCase) {
      ua = UpperUnit(ua);
      ub = UpperUnit(ub);
    }
    if (ua != ub) return ua < ub ? -1 : 1;
  }
}

std::u16string UpperUnits(std::string_view s) {
  std::u16string u = ToUtf16(s);
  for (auto& c : u) c = UpperUnit(c);
  return u;
}

// An inclusive range: both lo and hi belong to it.
struct Range32 {
  char32_t lo, hi;
};

bool InRanges(char32_t c, const Range32* ranges, size_t count) {
  // Ranges are sorted; a binary search keeps IsLetter cheap for text layout.
  const Range32* end = ranges + count;
  // Finds the first range starting after c, so the one before it is the only candidate. For 0x35
  // in the digit table that is the entry at 0x0660, and stepping back gives 0x30 to 0x39, which
  // holds it. This needs ranges that are sorted and do not overlap.
  const Range32* it = std::upper_bound(ranges, end, c, [](char32_t v, const Range32& r) { return v < r.lo; });
  // c lies below the first range, so there is no entry to step back to.
  if (it == ranges) return false;
  --it;
  return c <= it->hi;
}

// Each entry covers ten consecutive digits. Keep the entries in ascending order, because InRanges
// searches by halves.
constexpr Range32 kDigitRanges[] = {
    {0x0030, 0x0039}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x07C0, 0x07C9}, {0x0966, 0x096F},
    {0x09E6, 0x09EF}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE6, 0x0BEF},
    {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF}, {0x0D66, 0x0D6F}, {0x0E50, 0x0E59}, {0x0ED0, 0x0ED9},
    {0x0F20, 0x0F29}, {0x1040, 0x1049}, {0x17E0, 0x17E9}, {0x1810, 0x1819}, {0xFF10, 0xFF19},
};

// Ascending and without overlaps, as InRanges requires. A character in a gap is not a letter: the
// multiplication sign 0xD7 and the division sign 0xF7 fall between entries.
constexpr Range32 kLetterRanges[] = {
    {0x0041, 0x005A},   {0x0061, 0x007A},   {0x00AA, 0x00AA},   {0x00B5, 0x00B5},   {0x00BA, 0x00BA},
    {0x00C0, 0x00D6},   {0x00D8, 0x00F6},   {0x00F8, 0x02C1},   {0x02C6, 0x02D1},   {0x02E0, 0x02E4},
    {0x02EC, 0x02EC},   {0x02EE, 0x02EE},   {0x0370, 0x0374},   {0x0376, 0x0377},   {0x037A, 0x037D},
    {0x037F, 0x037F},   {0x0386, 0x0386},   {0x0388, 0x038A},   {0x038C, 0x038C},   {0x038E, 0x03A1},
    {0x03A3, 0x03F5},   {0x03F7, 0x0481},   {0x048A, 0x052F},   {0x0531, 0x0556},   {0x0559, 0x0559},
    {0x0560, 0x0588},   {0x05D0, 0x05EA},   {0x05EF, 0x05F2},   {0x0620, 0x064A},   {0x066E, 0x066F},
    {0x0671, 0x06D3},   {0x06D5, 0x06D5},   {0x06E5, 0x06E6},   {0x06EE, 0x06EF},   {0x06FA, 0x06FC},
    {0x06FF, 0x06FF},   {0x0904, 0x0939},   {0x093D, 0x093D},   {0x0950, 0x0950},   {0x0958, 0x0961},
    {0x0971, 0x0980},   {0x0E01, 0x0E30},   {0x0E32, 0x0E33},   {0x0E40, 0x0E46},   {0x1100, 0x11FF},
    {0x1E00, 0x1F15},   {0x1F18, 0x1F1D},   {0x1F20, 0x1F45},   {0x1F48, 0x1F4D},   {0x1F50, 0x1F57},
    {0x1F59, 0x1F59},   {0x1F5B, 0x1F5B},   {0x1F5D, 0x1F5D},   {0x1F5F, 0x1F7D},   {0x1F80, 0x1FB4},
    {0x1FB6, 0x1FBC},   {0x1FBE, 0x1FBE},   {0x1FC2, 0x1FC4},   {0x1FC6, 0x1FCC},   {0x1FD0, 0x1FD3},
    {0x1FD6, 0x1FDB},   {0x1FE0, 0x1FEC},   {0x1FF2, 0x1FF4},   {0x1FF6, 0x1FFC},   {0x3005, 0x3006},
    {0x3031, 0x3035},   {0x303B, 0x303C},   {0x3041, 0x3096},   {0x309D, 0x309F},   {0x30A1, 0x30FA},
    {0x30FC, 0x30FF},   {0x3105, 0x312F},   {0x3131, 0x318E},   {0x31A0, 0x31BF},   {0x31F0, 0x31FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},   {0xF900, 0xFA6D},   {0xFA70, 0xFAD9},
    {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},   {0xFF66, 0xFFBE},   {0x20000, 0x2A6DF}, {0x2A700, 0x2EBE0},
    {0x30000, 0x3134A},
};

}  // namespace

// --- UTF-8 / UTF-16 -------------------------------------------------------------------------------

char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  // The first byte is read without a bounds check, so pos must be less than s.size(). Every path
  // moves pos forward by at least one byte, which is what lets the callers' loops end on malformed
  // text.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    // After E0, a second byte below A0 would encode a value that fits in two bytes. The F0 limit
    // below rejects such overlong forms too, and the F4 limit keeps values at or under 0x10FFFF.
    if (b0 == 0xE0) lo = 0xA0;  // ED A0..BF (surrogates) is accepted on purpose, see Strings.h
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    // A stray continuation byte, C0, C1 or anything from F5 up cannot start a character, so just
    // that byte is consumed.
    ++pos;
    return kReplacement;
  }
  size_t i = pos + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    // The text ends inside a character: the bytes present are consumed together and give one
    // replacement.
    if (i >= s.size()) {
      pos = i;
      return kReplacement;
    }
    unsigned char b = byte(i);
    bool ok = k == 0 ? (b >= lo && b <= hi) : IsContinuation(b);
    if (!ok) {
      // The offending byte is not consumed, since it may start a character of its own. For E2 41
      // the result is U+FFFD, and the next call reads "A".
      pos = i;  // the maximal valid prefix becomes one replacement character
      return kReplacement;
    }
    // Each continuation byte adds six low bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  pos = i;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Keeps surrogates and out-of-range values from being written as bytes. Code that must store a
  // lone high surrogate goes through AppendSurrogateBytes instead.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  // The byte count is always enough: one to three bytes give one unit, and four bytes give two.
  out.reserve(s.size());
  UnitReader reader(s);
  for (char16_t u = 0; reader.Next(u);) out += u;
  return out;
}

std::string FromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    // Only a high half directly followed by a low half is joined, and ++i then skips the low half.
    // The bound check comes before s[i + 1] is read.
    if (IsHighSurrogate(u) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);  // lone surrogates come out as U+FFFD
    }
  }
  return out;
}

std::string ToValidUtf8(std::string_view s) {
  // Valid text is copied unchanged. Otherwise the trip through UTF-16 replaces malformed sequences
  // and also joins two surrogates stored as three bytes each into one four-byte character.
  if (IsValidUtf8(s)) return std::string(s);
  return FromUtf16(ToUtf16(s));
}

// Stricter than DecodeUtf8: surrogates in three-byte form are rejected here, although the decoder
// accepts them.
bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // Runs of ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      uint64_t word;
      // memcpy avoids an unaligned read. The mask tests the top bit of all eight bytes at once,
      // and a set bit sends the block to the byte-wise checks below.
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // The character needs extra + 1 bytes including the first, so a remainder of extra or fewer
    // means it is cut off. This must precede the reads of p[i + 1] and beyond.
    if (n - i <= static_cast<size_t>(extra)) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (int k = 2; k <= extra; ++k)
      if (!IsContinuation(p[i + k])) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

int Utf16Length(std::string_view s) {
  int n = 0;
  // Counts without building a string. A malformed sequence counts as one unit, matching what
  // ToUtf16 would produce, so lengths and indices agree.
  for (size_t pos = 0; pos < s.size();) n += DecodeUtf8(s, pos) >= 0x10000 ? 2 : 1;
  return n;
}

std::string Utf16Substring(std::string_view s, int start, int length) {
  std::u16string u = ToUtf16(s);
  // The signs are tested first, because a negative int cast to size_t would become huge. Adding as
  // size_t avoids overflowing int. A start equal to the length is allowed when length is 0.
  if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > u.size()) {
    throw OutOfRangeError("Substring(" + std::to_string(start) + ", " + std::to_string(length) +
                          ") outside a string of length " + std::to_string(u.size()));
  }
  // A cut through a surrogate pair leaves a lone half, which FromUtf16 turns into U+FFFD.
  return FromUtf16(std::u16string_view(u).substr(start, length));
}

std::string Utf16Substring(std::string_view s, int start) {
  std::u16string u = ToUtf16(s);
  if (start < 0 || static_cast<size_t>(start) > u.size()) {
    throw OutOfRangeError("Substring(" + std::to_string(start) + ") outside a string of length " +
                          std::to_string(u.size()));
  }
  return FromUtf16(std::u16string_view(u).substr(start));
}

char16_t Utf16CharAt(std::string_view s, int i) {
  // A negative index skips straight to the throw. Otherwise units are read from the start up to i,
  // so the cost grows with the index, and a loop over all indices is quadratic.
  if (i >= 0) {
    UnitReader reader(s);
    char16_t u = 0;
    for (int k = 0; reader.Next(u); ++k) {
      if (k == i) return u;
    }
  }
  throw OutOfRangeError("index " + std::to_string(i) + " outside a string of length " +
                        std::to_string(Utf16Length(s)));
}

// Returns a unit index, not a byte offset: "b" in "éb" is at 1, although it is the third byte. An
// empty needle is found at start, and start may equal the length.
int Utf16IndexOf(std::string_view s, std::string_view needle, int start) {
  std::u16string u = ToUtf16(s);
  if (start < 0 || static_cast<size_t>(start) > u.size()) {
    throw OutOfRangeError("IndexOf start " + std::to_string(start) + " outside a string of length " +
                          std::to_string(u.size()));
  }
  size_t at = u.find(ToUtf16(needle), static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int Utf16LastIndexOf(std::string_view s, std::string_view needle) {
  std::u16string u = ToUtf16(s);
  // An empty needle matches at the very end, so the result is then the length in units.
  size_t at = u.rfind(ToUtf16(needle));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

// Builds text from units that arrive one at a time. A high half is stored in three-byte form until
// the next call brings its low half. If none follows, those bytes stay in out, and IsValidUtf8
// rejects them.
void AppendUtf16CodeUnit(std::string& out, char16_t unit) {
  if (IsLowSurrogate(unit)) {
    size_t n = out.size();
    // ED also starts ordinary characters below U+D800, so it only hints at a stored high half.
    // Decoding the three bytes and checking that they end exactly at n settles it.
    if (n >= 3 && static_cast<unsigned char>(out[n - 3]) == 0xED) {
      size_t pos = n - 3;
      char32_t prev = DecodeUtf8(out, pos);
      if (pos == n && IsHighSurrogate(prev)) {
        // Drop the stored half before writing the joined character. 0xD83D then 0xDE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
        out.resize(n - 3);
        AppendUtf8(out, 0x10000 + ((prev - 0xD800) << 10) + (unit - 0xDC00));
        return;
      }
    }
    AppendUtf8(out, kReplacement);
  } else if (IsHighSurrogate(unit)) {
    AppendSurrogateBytes(out, unit);
  } else {
    AppendUtf8(out, unit);
  }
}

char32_t ParseHexCodeUnit(std::string_view hex) {
  std::string t = Trim(hex);
  // v points into t, so t has to stay alive and unchanged while the digits are read.
  std::string_view v = t;
  if (v.size() >= 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
  // Six digits reach at most 0xFFFFFF, so value cannot overflow before the range check below. A
  // bare "0x" is empty by now and fails here.
  if (v.empty() || v.size() > 6) throw FormatError("not a hexadecimal code unit: \"" + std::string(hex) + "\"");
  char32_t value = 0;
  for (char c : v) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) throw FormatError("not a hexadecimal code unit: \"" + std::string(hex) + "\"");
    value = value * 16 + static_cast<char32_t>(d);
  }
  if (value > 0x10FFFF) throw FormatError("hexadecimal code unit out of range: \"" + std::string(hex) + "\"");
  return value;
}

std::string TextFromHexCodeUnit(std::string_view hex) {
  std::string out;
  AppendUtf8(out, ParseHexCodeUnit(hex));  // a lone surrogate becomes U+FFFD here
  return out;
}

// Collects units before converting, so the neighbours "D83D" and "DE00" join into U+1F600.
// Converting each with TextFromHexCodeUnit would give two U+FFFD instead.
std::string TextFromHexCodeUnits(const std::vector<std::string>& hexUnits) {
  std::u16string units;
  for (const auto& hex : hexUnits) {
    char32_t v = ParseHexCodeUnit(hex);
    if (v >= 0x10000) {
      v -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (v >> 10));
      units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      units += static_cast<char16_t>(v);
    }
  }
  return FromUtf16(units);
}

// --- Characters ------------------------------------------------------------------------------------

bool IsWhiteSpace(char32_t c) {
  if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsDigit(char32_t c) { return InRanges(c, kDigitRanges, std::size(kDigitRanges)); }

bool IsLetter(char32_t c) { return InRanges(c, kLetterRanges, std::size(kLetterRanges)); }

bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }

// A one-to-one mapping over the blocks tested below, with other characters returned unchanged.
// Letters whose capital would need several characters, such as 0xDF, stay as they are.
char32_t ToUpperInvariant(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  if (c < 0x100) {
    // These two have capitals outside this block, so subtracting 32 would be wrong. 0xF7, the
    // division sign, sits among the letters but has no case.
    if (c == 0xB5) return 0x39C;
    if (c == 0xFF) return 0x178;
    return (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c;
  }
  if (c < 0x180) {
    if (c == 0x131 || c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // Capitals and small letters alternate here, but the parity flips between runs: 0x101 is the
    // small form of 0x100, while 0x13A is the small form of 0x139.
    bool oddIsLower = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool isLower = oddIsLower ? (c & 1) : !(c & 1);
    // 0x178 is an even capital in a run where even means small. Without this line it would become
    // 0x177.
    if (c == 0x178) return c;
    return isLower ? c - 1 : c;
  }
  if (c >= 0x3AC && c <= 0x3CE) {
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    // Final sigma shares its capital with 0x3C3, so the two are equal when case is ignored, and
    // lowering the capital gives 0x3C3 back.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB) return c - 32;
    if (c == 0x3CC) return 0x38C;
    if (c >= 0x3CD) return c - 63;
    return c;
  }
  if (c >= 0x400 && c <= 0x52F) {
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
      return (c & 1) ? c - 1 : c;
    }
    if (c == 0x4CF) return 0x4C0;
    // In this run odd values are the capitals, the reverse of the runs above: 0x4C2 becomes 0x4C1.
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c : c - 1;
    return c;
  }
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
  return c;
}

char32_t ToLowerInvariant(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
  if (c < 0x180) {
    if (c == 0x178) return 0xFF;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // Mirrors the parity rule of ToUpperInvariant; change both together, or the two mappings stop
    // undoing each other.
    bool evenIsUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
    bool isUpper = evenIsUpper ? !(c & 1) : (c & 1);
    return isUpper ? c + 1 : c;
  }
  if (c >= 0x386 && c <= 0x3AB) {
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 32;
    return c;
  }
  if (c >= 0x400 && c <= 0x52F) {
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c <= 0x40F) return c + 80;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
      return (c & 1) ? c : c + 1;
    }
    if (c == 0x4C0) return 0x4CF;
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    return c;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
  return c;
}

// --- Whole strings ---------------------------------------------------------------------------------

std::string Trim(std::string_view s) { return TrimBy(s, true, true, IsWhiteSpace); }
std::string TrimStart(std::string_view s) { return TrimBy(s, true, false, IsWhiteSpace); }
std::string TrimEnd(std::string_view s) { return TrimBy(s, false, true, IsWhiteSpace); }

std::string Trim(std::string_view s, std::string_view trimChars) {
  // An empty set means white space, not "trim nothing".
  if (trimChars.empty()) return Trim(s);
  std::u32string set = DecodeAll(trimChars);
  return TrimBy(s, true, true, [&](char32_t c) { return InSet(set, c); });
}
std::string TrimStart(std::string_view s, std::string_view trimChars) {
  if (trimChars.empty()) return TrimStart(s);
  std::u32string set = DecodeAll(trimChars);
  return TrimBy(s, true, false, [&](char32_t c) { return InSet(set, c); });
}
std::string TrimEnd(std::string_view s, std::string_view trimChars) {
  if (trimChars.empty()) return TrimEnd(s);
  std::u32string set = DecodeAll(trimChars);
  return TrimBy(s, false, true, [&](char32_t c) { return InSet(set, c); });
}

std::vector<std::string> Split(std::string_view s, char32_t separator, SplitOptions options) {
  return SplitBy(s, options, [separator](char32_t c) { return c == separator; });
}

std::vector<std::string> SplitAny(std::string_view s, std::string_view separators, SplitOptions options) {
  if (separators.empty()) return SplitBy(s, options, IsWhiteSpace);
  std::u32string set = DecodeAll(separators);
  return SplitBy(s, options, [&](char32_t c) { return InSet(set, c); });
}

std::vector<std::string> Split(std::string_view s, std::string_view separator, SplitOptions options) {
  // There is nothing to cut at, so the whole text is the only part; empty text is dropped if empty
  // entries are to be removed.
  if (separator.empty()) {
    std::vector<std::string> parts;
    if (!(s.empty() && options == SplitOptions::RemoveEmptyEntries)) parts.emplace_back(s);
    return parts;
  }
  return Split(s, std::vector<std::string>{std::string(separator)}, options);
}

std::vector<std::string> Split(std::string_view s, const std::vector<std::string>& separators,
                               SplitOptions options) {
  if (separators.empty()) return SplitBy(s, options, IsWhiteSpace);
  std::vector<std::string> parts;
  size_t partStart = 0;
  auto emit = [&](size_t endByte) {
    if (options == SplitOptions::RemoveEmptyEntries && endByte == partStart) return;
    parts.emplace_back(s.substr(partStart, endByte - partStart));
  };
  size_t pos = 0;
  while (pos < s.size()) {
    const std::string* hit = nullptr;
    // The first listed separator that matches wins, not the longest: "xab" with "a" before "ab"
    // splits into "x" and "b". Empty separators are skipped, since a match of size zero would
    // never advance pos.
    for (const auto& sep : separators) {
      if (!sep.empty() && s.compare(pos, sep.size(), sep) == 0) {
        hit = &sep;
        break;
      }
    }
    if (hit != nullptr) {
      emit(pos);
      pos += hit->size();
      partStart = pos;
    } else {
      DecodeUtf8(s, pos);  // step one whole character, so a match never starts mid-character
    }
  }
  emit(s.size());
  return parts;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position without moving pos, so the loop would not end.
  if (from.empty()) throw ArgumentError("Replace: the string to replace is empty");
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t at = s.find(from, pos);
    if (at == std::string_view::npos) break;
    out.append(s.substr(pos, at - pos));
    out.append(to);
    // Continues after the matched text in s and never looks at inserted text: replacing "aa" by
    // "b" in "aaa" gives "ba".
    pos = at + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

// Ordinal tests on UTF-8 bytes agree with tests on UTF-16 code units: UTF-8 never matches in the
// middle of a character.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test must come first, because the unsigned subtraction would wrap when suffix is
  // longer than s.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
bool Contains(std::string_view s, std::string_view needle) { return s.find(needle) != std::string_view::npos; }

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  // Reads both texts in step and stops at the first difference, with no conversion of the whole
  // text. An empty prefix matches.
  UnitReader rs(s), rp(prefix);
  for (char16_t up = 0; rp.Next(up);) {
    char16_t us = 0;
    if (!rs.Next(us) || UpperUnit(us) != UpperUnit(up)) return false;
  }
  return true;
}

bool EndsWithIgnoreCase(std::string_view s, std::string_view suffix) {
  std::u16string a = UpperUnits(s), b = UpperUnits(suffix);
  return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
}

bool ContainsIgnoreCase(std::string_view s, std::string_view needle) {
  return UpperUnits(s).find(UpperUnits(needle)) != std::u16string::npos;
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareUnits(a, b, true) == 0; }
int CompareOrdinal(std::string_view a, std::string_view b) { return CompareUnits(a, b, false); }
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareUnits(a, b, true); }

std::string ToLowerInvariant(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Decoding and re-encoding also cleans the text: malformed sequences and three-byte surrogates
  // come out as U+FFFD.
  for (size_t pos = 0; pos < s.size();) AppendUtf8(out, ToLowerInvariant(DecodeUtf8(s, pos)));
  return out;
}

std::string ToUpperInvariant(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) AppendUtf8(out, ToUpperInvariant(DecodeUtf8(s, pos)));
  return out;
}

bool IsNullOrEmpty(std::string_view s) { return s.empty(); }

bool IsNullOrWhiteSpace(std::string_view s) {
  for (size_t pos = 0; pos < s.size();) {
    if (!IsWhiteSpace(DecodeUtf8(s, pos))) return false;
  }
  return true;
}

namespace {
std::string Padding(std::string_view s, int totalWidth, char16_t padChar) {
  if (totalWidth < 0) throw OutOfRangeError("Pad: negative total width " + std::to_string(totalWidth));
  // Width is counted in UTF-16 units, so "é" padded to 3 gets two pad characters. If the text is
  // already wide enough, missing is zero or negative and nothing is added or cut.
  int missing = totalWidth - Utf16Length(s);
  std::string one;
  AppendUtf8(one, padChar);
  std::string pad;
  for (int i = 0; i < missing; ++i) pad += one;
  return pad;
}
}  // namespace

std::string PadLeft(std::string_view s, int totalWidth, char16_t padChar) {
  return Padding(s, totalWidth, padChar) + std::string(s);
}

std::string PadRight(std::string_view s, int totalWidth, char16_t padChar) {
  return std::string(s) + Padding(s, totalWidth, padChar);
}

}  // namespace engine
