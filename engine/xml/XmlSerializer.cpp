// Reading and writing of XML records over pugixml.
//
// pugixml is run without its entity decoding (parse_escapes): references are decoded here, so a
// reference to anything but the five predefined entities and character references is an error
// rather than text left as written. DOCTYPE nodes are parsed only to be refused. Whitespace-only
// text is kept only where it is an element's only content (parse_ws_pcdata_single), which is what
// keeps <Name>  </Name> as two blanks while the indentation between elements stays out of the way.
#include "engine/xml/XmlSerializer.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Strings.h"

namespace engine::detail {
namespace {

// Comments and processing instructions get no nodes under these flags, so text split by a comment
// arrives as two pieces that CollectText joins. parse_eol turns CR LF into LF, and
// parse_wconv_attribute turns tabs and line breaks in attribute values into blanks.
constexpr unsigned kParseFlags = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                                 pugi::parse_ws_pcdata_single | pugi::parse_doctype;
// Bounds the recursion of ReadRecord, and with it the stack a document can use up. The root record
// is level 1, so level 256 is still read and level 257 fails; simple-valued elements do not count.
constexpr int kMaxDepth = 256;

// Cuts at the first colon, so "x:Item" gives "Item" and "Item" stays whole. The result is a view
// into name and lives no longer than it does.
std::string_view LocalName(const char* name) {
  const char* colon = std::strchr(name, ':');
  return colon ? std::string_view(colon + 1) : std::string_view(name);
}

bool IsPrefixed(const char* name) { return std::strchr(name, ':') != nullptr; }

// The characters XML 1.0 allows: NUL and most other control characters, the surrogates D800 to
// DFFF, and FFFE and FFFF are out. Only characters written as references are tested with it.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the predefined entities and character references of raw text.
bool DecodeReferences(std::string_view raw, std::string& out, std::string& error) {
  // Appends to out, so callers clear it or continue a text already begun. A reference is never
  // shorter than the UTF-8 it stands for, so raw's size is room enough. After a failure out holds
  // the part decoded so far.
  out.reserve(out.size() + raw.size());
  size_t i = 0;
  while (i < raw.size()) {
    const size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(i));
      break;
    }
    out.append(raw.substr(i, amp - i));
    // The name runs to the next semicolon however far away it is: "R & D; x" takes " D" as the
    // name and ends in the undeclared entity error, not in the one for a bare ampersand.
    const size_t semi = raw.find(';', amp + 1);
    if (semi == std::string_view::npos) {
      error = "'&' that starts no reference (an ampersand is written &amp;)";
      return false;
    }
    const std::string_view name = raw.substr(amp + 1, semi - amp - 1);
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() >= 2 && name[0] == '#') {
      // For "&#x41;" the name is "#x41" and the digits are "41", which gives 4 * 16 + 1 = 65, the
      // letter A. The x must be lower case, while the hex digits may be of either case.
      const bool hex = name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t code = 0;
      // Eight digits cannot overflow 32 bits: the largest values are FFFFFFFF in hex and 99999999
      // in decimal. A ninth could wrap round to a valid character. Leading zeros count as digits
      // too.
      bool ok = !digits.empty() && digits.size() <= 8;
      for (char c : digits) {
        if (!ok) break;
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) ok = false;
        else code = code * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      }
      if (!ok || !IsXmlChar(code)) {
        error = "'&" + std::string(name) + ";' is not a valid character reference";
        return false;
      }
      AppendUtf8(out, static_cast<char32_t>(code));
    } else {
      error = "Reference to undeclared entity '" + std::string(name) + "'";
      return false;
    }
    // Goes on behind the semicolon, so decoded output is not scanned again: "&amp;lt;" becomes the
    // text "&lt;" and not "<".
    i = semi + 1;
  }
  return true;
}

// Line and column (1-based) of a byte offset, columns counted in characters.
std::string Position(std::string_view source, ptrdiff_t offset) {
  // pugixml gives -1 where it knows no offset, and the message then goes without a position.
  if (offset < 0) return "";
  const size_t end = std::min(static_cast<size_t>(offset), source.size());
  int line = 1, column = 1;
  const size_t start = source.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte-order mark is no column
  for (size_t i = start; i < end; ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    if (c == '\n') {
      ++line;
      // In "a\nbc" offset 3 is the c: the line break sets (2, 1) and the b moves on to (2, 2).
      // UTF-8 continuation bytes, 10xxxxxx, add no column, so a two-byte letter counts once.
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return " (" + std::to_string(line) + ", " + std::to_string(column) + ")";
}

// Matches any prefix, since namespaces are not resolved. The first prefixed attribute with the
// local name nil decides, and its value must be exactly "true" or "1".
bool IsNil(pugi::xml_node node) {
  for (pugi::xml_attribute a : node.attributes()) {
    if (IsPrefixed(a.name()) && LocalName(a.name()) == "nil") {
      const std::string_view v = a.value();
      return v == "true" || v == "1";
    }
  }
  return false;
}

// Reads one document into a record through the schema's member table. Each step returns false on
// failure and its caller passes that straight up, so the first error ends the read and its message
// stays in error. The path is pushed before a value is read and popped after it, because messages
// are built from it at the moment of failure.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  std::string error;

  // Returns false so that a caller can fail and return in one statement. An element's offset
  // points at its name, behind the "<", so a root at the very start of the text is reported at (1,
  // 2). A null node gives a message without a position.
  bool Fail(pugi::xml_node at, const std::string& what) {
    error = "There is an error in XML document" + Position(source_, at ? at.offset_debug() : -1) + ": " + what;
    return false;
  }

  bool ReadRecord(pugi::xml_node node, void* record, const XmlSchema& schema) {
    if (++depth_ > kMaxDepth) return Fail(node, "records nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // The order decides which error is reported when there are several: attributes come first,
    // then text, then child elements.
    const bool ok = ReadAttributes(node, record, schema) && ReadText(node, record, schema) &&
                    ReadChildren(node, record, schema);
    --depth_;
    return ok;
  }

  // One step of the path to what is being read, kept as views (names live in the schema and the
  // document) and spelt out only for a message: a name, and an item's 1-based position.
  void Push(std::string_view name, int index = 0) { path_.push_back({name, index}); }
  void Pop() { path_.pop_back(); }

 private:
  struct Step {
    std::string_view name;
    int index;
  };
  // What a value is, for messages: "attribute 'id' of Set/Items/Item[2]", "text of ...", "element ...".
  struct Where {
    enum Kind { Attribute, TextOf, Element } kind;
    std::string_view attribute = {};
  };

  std::string Path() const {
    std::string p;
    for (const Step& s : path_) {
      if (!p.empty()) p += '/';
      p += s.name;
      if (s.index > 0) p += "[" + std::to_string(s.index) + "]";
    }
    return p;
  }

  std::string Describe(const Where& where) const {
    switch (where.kind) {
      case Where::Attribute: return "attribute '" + std::string(where.attribute) + "' of " + Path();
      case Where::TextOf: return "text of " + Path();
      case Where::Element: break;
    }
    return "element " + Path();
  }

  // Reads one simple value from text into the member (or the new sequence entry) at value.
  bool ParseInto(pugi::xml_node at, const XmlValueType& type, std::string_view text, void* value, const Where& where) {
    std::string why;
    // The description with its path is put together only after a failed parse, so values that
    // parse cost no string building.
    if (type.parse(text, value, why)) return true;
    return Fail(at, Describe(where) + ": " + why);
  }

  bool ReadAttributes(pugi::xml_node node, void* record, const XmlSchema& schema) {
    if (schema.attributeMembers.empty()) return true;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      const char* name = a.name();
      // Namespace declarations and prefixed attributes are passed over before the lookup, so they
      // cannot land in a member of the same name.
      if (IsPrefixed(name) || std::strcmp(name, "xmlns") == 0) continue;
      const size_t index = schema.attributeMembers.Find(name);
      if (index == XmlSchema::kNone) continue;
      const XmlMember& m = schema.members[index];
      const Where where{Where::Attribute, m.name};
      std::string_view text = a.value();
      // The parser leaves references in place, so a value without an ampersand can be parsed
      // straight from the document. Otherwise it is decoded into scratch_, which has to be cleared
      // first because decoding appends.
      if (text.find('&') != std::string_view::npos) {
        scratch_.clear();
        std::string why;
        if (!DecodeReferences(text, scratch_, why)) return Fail(node, Describe(where) + ": " + why);
        text = scratch_;
      }
      if (!ParseInto(node, *m.type, text, m.slot->prepare(m.access(record)), where)) return false;
    }
    return true;
  }

  // The text content of an element; child elements are an error when wantOnlyText. A single text
  // piece without references is handed on as it stands in the document; otherwise the pieces are
  // decoded into the scratch buffer, which text then views.
  bool CollectText(pugi::xml_node node, bool wantOnlyText, std::string_view& text, bool& any, const Where& where) {
    any = false;
    text = {};
    bool decoded = false;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
      const pugi::xml_node_type type = c.type();
      if (type == pugi::node_pcdata || type == pugi::node_cdata) {
        const std::string_view raw = c.value();
        const bool plain = type == pugi::node_cdata || raw.find('&') == std::string_view::npos;
        if (!any && plain) {
          text = raw;
        } else {
          // Entered at the first piece that cannot be handed on as a view; what was viewed so far
          // is copied ahead of it. For ab<![CDATA[&]]>c&lt; the text is first a view of "ab", then
          // scratch_ grows to "ab&" and at last to "ab&c<". CDATA is added undecoded, since an
          // ampersand in it is plain text.
          if (!decoded) scratch_.assign(text);
          decoded = true;
          std::string why;
          if (type == pugi::node_cdata) scratch_ += raw;
          else if (!DecodeReferences(raw, scratch_, why)) return Fail(c, Describe(where) + ": " + why);
        }
        any = true;
      } else if (type == pugi::node_element && wantOnlyText) {
        return Fail(c, Describe(where) + ": holds the element <" + c.name() + "> where a text value was expected");
      }
    }
    // Set only after the loop, because appending may move the buffer. The view holds until the
    // next value uses scratch_, so callers parse it at once.
    if (decoded) text = scratch_;
    return true;
  }

  // Child elements are allowed here, as the record may hold both text and element members. With no
  // text piece at all the member is left untouched, unlike in ReadValue, where an empty element is
  // parsed as "".
  bool ReadText(pugi::xml_node node, void* record, const XmlSchema& schema) {
    for (size_t i : schema.textMembers) {
      const XmlMember& m = schema.members[i];
      const Where where{Where::TextOf};
      std::string_view text;
      bool any = false;
      if (!CollectText(node, false, text, any, where)) return false;
      if (any && !ParseInto(node, *m.type, text, m.slot->prepare(m.access(record)), where)) return false;
    }
    return true;
  }

  // Reads a value of the member's type from the element el into value.
  bool ReadValue(pugi::xml_node el, const XmlValueType& type, void* value) {
    // A type with a schema function is a nested record and recurses; one without is a simple value
    // held as text.
    if (type.schema) return ReadRecord(el, value, type.schema());
    const Where where{Where::Element};
    std::string_view text;
    bool any = false;
    // An element without content still goes to the parser as empty text. That is how <Name/> gives
    // an empty string and an empty number element gives an error.
    if (!CollectText(el, true, text, any, where)) return false;
    return ParseInto(el, type, text, value, where);
  }

  bool ReadChildren(pugi::xml_node node, void* record, const XmlSchema& schema) {
    if (schema.elementMembers.empty()) return true;
    std::vector<int> listCounts;
    // One counter per schema member, indexed like schema.members and used for List positions.
    // Records without a List skip the allocation.
    if (schema.hasList) listCounts.assign(schema.members.size(), 0);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const size_t index = schema.elementMembers.Find(LocalName(child.name()));
      if (index == XmlSchema::kNone) continue;
      const XmlMember& m = schema.members[index];
      bool ok = true;
      if (m.kind == XmlMemberKind::Element) {
        void* member = m.access(record);
        // Tested before Push, so the continue leaves the path balanced. The reset also undoes a
        // value read from an earlier element of the same name, as the last one counts.
        if (child.first_attribute() && IsNil(child)) {
          m.slot->reset(member);
          continue;
        }
        Push(m.name);
        ok = ReadValue(child, *m.type, m.slot->prepare(member));
        Pop();
      } else if (m.kind == XmlMemberKind::Array) {
        void* member = m.access(record);
        if (child.first_attribute() && IsNil(child)) {
          if (m.slot->reset) m.slot->reset(member);
          continue;
        }
        // Done before looking for items, so a container without any still reaches the member.
        m.slot->ensure(member);
        size_t items = 0;
        for (pugi::xml_node item = child.first_child(); item; item = item.next_sibling())
          items += item.type() == pugi::node_element;
        // Counts every child element, also those skipped below for their name, so this is an upper
        // bound and not the final size.
        m.slot->reserve(member, items);
        Push(m.name);
        int position = 0;
        for (pugi::xml_node item = child.first_child(); item; item = item.next_sibling()) {
          if (item.type() != pugi::node_element || LocalName(item.name()) != m.item) continue;
          // The position counts matching items only: in <Item/><Other/><Item/> the second Item is
          // Item[2].
          Push(m.item, ++position);
          ok = ReadValue(item, *m.type, m.slot->append(member));
          Pop();
          // Leaves the loop instead of returning, so the container's own Pop still runs; the
          // failure is passed on below.
          if (!ok) break;
        }
        Pop();
      } else {  // a List: its items sit directly in the record's element
        // Items of several lists may be mixed, and each list keeps its own count: <A/><B/><A/> is
        // read as A[1], B[1], A[2].
        Push(m.name, ++listCounts[index]);
        ok = ReadValue(child, *m.type, m.slot->append(m.access(record)));
        Pop();
      }
      if (!ok) return false;
    }
    return true;
  }

  // The text as passed in, used to turn offsets into lines and columns. It is not copied and must
  // outlive the reader.
  std::string_view source_;
  std::vector<Step> path_;
  std::string scratch_;  // decoded text of the value being read
  int depth_ = 0;
};

// Declared ahead because WriteValue and WriteRecord call each other for nested records.
void WriteRecord(pugi::xml_node node, const void* record, const XmlSchema& schema);

void SetText(pugi::xml_node node, const std::string& text) {
  // Without a text node the element has no child and is saved as <Name />. The text is handed over
  // unescaped, since pugixml escapes it when saving.
  if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str(), text.size());
}

void WriteValue(pugi::xml_node el, const XmlValueType& type, const void* value) {
  if (type.schema) WriteRecord(el, value, type.schema());
  else SetText(el, type.format(value));
}

void WriteRecord(pugi::xml_node node, const void* record, const XmlSchema& schema) {
  for (const XmlMember& m : schema.members) {
    // The accessors are shared with reading; nothing is written through this pointer.
    const void* member = m.access(const_cast<void*>(record));
    switch (m.kind) {
      case XmlMemberKind::Attribute:
        if (const void* v = m.slot->get(member)) {
          const std::string text = m.type->format(v);
          node.append_attribute(m.name.c_str()).set_value(text.c_str(), text.size());
        }
        break;
      case XmlMemberKind::Text:
        if (const void* v = m.slot->get(member)) SetText(node, m.type->format(v));
        break;
      case XmlMemberKind::Element:
        // The element is created only when there is a value, so an absent member leaves no empty
        // tag that would read back as a value.
        if (const void* v = m.slot->get(member)) WriteValue(node.append_child(m.name.c_str()), *m.type, v);
        break;
      case XmlMemberKind::Array:
        // A present but empty array still gets its container, which keeps it apart from an absent
        // one. A List has no container, so without items it leaves no trace.
        if (m.slot->present(member)) {
          pugi::xml_node container = node.append_child(m.name.c_str());
          for (size_t i = 0, n = m.slot->count(member); i < n; ++i)
            WriteValue(container.append_child(m.item.c_str()), *m.type, m.slot->at(member, i));
        }
        break;
      case XmlMemberKind::List:
        for (size_t i = 0, n = m.slot->count(member); i < n; ++i)
          WriteValue(node.append_child(m.name.c_str()), *m.type, m.slot->at(member, i));
        break;
    }
  }
}

bool ReadDocument(std::string_view text, void* record, const XmlSchema& schema, const XmlReadOptions& options,
                  std::string& error) {
  // Checked first, before the parser copies the text and builds its tree.
  if (text.size() > options.maxBytes) {
    error = "There is an error in XML document: it is " + std::to_string(text.size()) +
            " bytes long, more than the limit of " + std::to_string(options.maxBytes) + " bytes";
    return false;
  }
  if (schema.root.empty()) {
    error = "There is an error in XML document: the record type declares no Root name";
    return false;
  }
  // Owns the strings that the reader's text views point into, so it has to live as long as the
  // reader does.
  pugi::xml_document doc;
  // load_buffer parses a copy of its own, so text stays unchanged and offsets can still be counted
  // in it. The encoding is fixed, so nothing is guessed from the content.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
  if (parsed.status == pugi::status_no_document_element) {
    error = "There is an error in XML document: Root element is missing";
    return false;
  }
  if (!parsed) {
    error = "There is an error in XML document" + Position(text, parsed.offset) + ": " + parsed.description();
    return false;
  }
  Reader reader(text);
  pugi::xml_node root;
  // Looks through all top-level nodes before anything is read, so a DOCTYPE or a second root is
  // refused with the record still untouched. pugixml itself accepts several top-level elements.
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_doctype) {
      reader.Fail(n, "For security reasons DTD is prohibited in this XML document");
      error = reader.error;
      return false;
    }
    if (n.type() != pugi::node_element) continue;
    if (root) {
      reader.Fail(n, "There are multiple root elements");
      error = reader.error;
      return false;
    }
    root = n;
  }
  if (!root) {
    error = "There is an error in XML document: Root element is missing";
    return false;
  }
  // Compares local names, so <x:Set> is accepted for the Root name Set.
  if (LocalName(root.name()) != schema.root) {
    reader.Fail(root, "<" + std::string(LocalName(root.name())) + " xmlns='" + root.attribute("xmlns").value() +
                          "'> was not expected (the root element must be <" + schema.root + ">)");
    error = reader.error;
    return false;
  }
  // The first step of every path in messages. It needs no Pop, as the reader ends with this
  // function.
  reader.Push(schema.root);
  if (!reader.ReadRecord(root, record, schema)) {
    error = reader.error;
    return false;
  }
  return true;
}

}  // namespace

// Sorts the members into lookups that hold their index in schema.members, so it has to run once,
// after the last member is added, and the order must not change later. Attributes and elements
// have separate lookups, so one of each may share a name.
void XmlIndexMembers(XmlSchema& schema) {
  for (size_t i = 0; i < schema.members.size(); ++i) {
    const XmlMember& m = schema.members[i];
    switch (m.kind) {
      case XmlMemberKind::Attribute:
        schema.attributeMembers.Add(m.name, i);
        break;
      case XmlMemberKind::Text:
        schema.textMembers.push_back(i);
        break;
      case XmlMemberKind::List:
        // A List's items are found among the child elements by the member's name, just like an
        // Element, hence the fallthrough.
        schema.hasList = true;
        [[fallthrough]];
      case XmlMemberKind::Element:
      case XmlMemberKind::Array:
        schema.elementMembers.Add(m.name, i);
        break;
    }
  }
}

// Turns exceptions such as a failed allocation into an error text. On failure the record may
// already be partly filled, so the caller should discard it.
bool XmlRead(std::string_view text, void* record, const XmlSchema& schema, const XmlReadOptions& options,
             std::string& error) noexcept {
  try {
    return ReadDocument(text, record, schema, options, error);
  } catch (const std::exception& e) {
    error = std::string("There is an error in XML document: ") + e.what();
    return false;
  }
}

std::string XmlWrite(const void* record, const XmlSchema& schema) {
  pugi::xml_document doc;
  // Written out here because the declaration pugixml adds by itself for UTF-8 names no encoding.
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  // A record without a Root name is still written, as <Record>, but ReadDocument refuses to read
  // into such a type.
  pugi::xml_node root = doc.append_child(schema.root.empty() ? "Record" : schema.root.c_str());
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  // Runs after the namespace declarations are added, so these stand before the record's own
  // attributes.
  WriteRecord(root, record, schema);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

}  // namespace engine::detail
