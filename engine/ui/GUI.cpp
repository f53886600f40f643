/*
 * Implements an immediate-mode GUI in which each control call records a draw command and, for
 * buttons, decides at once whether it was clicked. All calls share one GuiState, which BeginFrame
 * has to clear before the first control of a frame. The layout calls keep a stack of groups there:
 * Place turns a style, a text and options into a rectangle and moves the innermost group's cursor
 * past it, and the matching GUI call then draws in that rectangle.
 */
#include "engine/ui/GUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

// The cursor is an absolute GUI position, not an offset from area, and marks where the next item's
// margin begins. In a row cursor.x advances and extent holds the greatest height; in a column
// cursor.y advances and extent holds the greatest width.
struct Group {
  Rect area;            // origin and available width (the height is not used)
  bool horizontal = false;
  bool isArea = false;  // a BeginArea rectangle: closing it does not move its parent on
  Vector2 cursor;
  float extent = 0.0f;  // the largest size across the flow so far
};

// hotControl is the id of the button holding the press, with 0 for none; ids start at 1 because
// Button increments the counter before using it.
struct GuiState {
  std::vector<GUIDrawCommand> commands;
  int controlCounter = 0;
  int hotControl = 0;
  std::vector<Group> groups;
};

// The reset hook is registered once, on first use. It assigns over the existing object, so the
// pointer stays valid, and the object is never deleted.
GuiState& G() {
  static GuiState* g = [] {
    RegisterProcessReset([] {
      G() = GuiState{};
      GUI::skin = GUISkin::Default();
      GUI::color = GUI::contentColor = GUI::backgroundColor = Color::white();
      GUI::enabled = true;
      GUI::depth = 0;
    });
    return new GuiState();
  }();
  return *g;
}

// The font is left for the caller to set. Callers keep the font handle in a local until the layout
// is done, because the settings receive only the result of get().
TextSettings SettingsFor(const GUIStyle& style, float width, bool wrap) {
  TextSettings s;
  s.fontSize = static_cast<float>(style.EffectiveFontSize());
  s.horizontalOverflow = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.width = width;
  return s;
}

// Style and colours are copied, so changing GUI::color afterwards affects only later commands.
void Record(GUIDrawCommand::Kind kind, Rect r, const std::string& text, const GUIStyle& style, bool hover, bool active) {
  GUIDrawCommand c;
  c.kind = kind;
  c.rect = r;
  c.text = text;
  c.style = style;
  c.color = GUI::color;
  c.contentColor = GUI::contentColor;
  c.backgroundColor = GUI::backgroundColor;
  c.hover = hover;
  c.active = active;
  G().commands.push_back(std::move(c));
}

}  // namespace

// --- styles ---------------------------------------------------------------------------------------

Vector2 GUIStyle::CalcSize(const std::string& text) const {
  auto font = DefaultFont();
  TextSettings s = SettingsFor(*this, 0.0f, false);
  s.font = font.get();
  TextLayout l = LayoutText(text, s);
  // Text that lays out to no lines still gets the height of one line.
  float h = l.LineCount() > 0 ? l.preferredHeight : font->GetLineMetrics(s.fontSize).lineHeight;
  return Vector2(l.preferredWidth + padding.horizontal(), h + padding.vertical());
}

float GUIStyle::CalcHeight(const std::string& text, float width) const {
  if (!wordWrap) return CalcSize(text).y;
  auto font = DefaultFont();
  // The padding comes off before wrapping: with 4 pixels of horizontal padding, a width of 100
  // wraps at 96. A width smaller than the padding becomes 0 rather than negative.
  TextSettings s = SettingsFor(*this, Mathf::Max(0.0f, width - padding.horizontal()), true);
  s.font = font.get();
  TextLayout l = LayoutText(text, s);
  float h = l.LineCount() > 0 ? l.preferredHeight : font->GetLineMetrics(s.fontSize).lineHeight;
  return h + padding.vertical();
}

// Label and box set only the normal text colour, which is enough because TextColor uses hover for
// buttons alone and both are recorded as not active.
GUISkin GUISkin::Default() {
  GUISkin s;
  s.label.name = "label";
  s.label.normal.textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
  s.label.wordWrap = true;
  s.label.padding = RectOffset(2, 2, 1, 2);
  s.label.margin = RectOffset(4, 4, 2, 2);
  s.button.name = "button";
  s.button.normal.textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
  s.button.hover.textColor = Color::white();
  s.button.active.textColor = Color::white();
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.padding = RectOffset(6, 6, 3, 3);
  s.button.margin = RectOffset(4, 4, 2, 2);
  s.box.name = "box";
  s.box.normal.textColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.padding = RectOffset(4, 4, 4, 4);
  s.box.margin = RectOffset(4, 4, 4, 4);
  return s;
}

Color GUIDrawCommand::TextColor() const {
  const GUIStyleState& state = active ? style.active : (hover && kind == Kind::Button ? style.hover : style.normal);
  return state.textColor * color * contentColor;
}

// --- GUI ------------------------------------------------------------------------------------------

Vector2 GUI::pointerPosition() {
  Vector3 m = Input::mousePosition();
  // Input measures y from the bottom of the screen, so on a screen 1080 high a mouse y of 1000
  // becomes 80.
  return Vector2(m.x, static_cast<float>(Screen::height()) - m.y);
}

void GUI::BeginFrame() {
  GuiState& g = G();
  g.commands.clear();
  // Restarting the count gives the n-th button call the same id each frame, which is how a release
  // finds the button pressed in an earlier frame. The buttons called before it must therefore stay
  // the same in number during a press.
  g.controlCounter = 0;
  // Drops groups left open last frame; Current rebuilds the root from the current screen size.
  g.groups.clear();
  // A press lasts until the frame after its release; a new press starts afresh.
  if (Input::GetMouseButtonDown(0) || (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))) g.hotControl = 0;
}

const std::vector<GUIDrawCommand>& GUI::drawCommands() { return G().commands; }

void GUI::Label(Rect position, const std::string& text) { Label(position, text, skin.label); }
void GUI::Label(Rect position, const std::string& text, const GUIStyle& style) {
  Record(GUIDrawCommand::Kind::Label, position, text, style, position.Contains(pointerPosition()), false);
}

void GUI::Box(Rect position, const std::string& text) { Box(position, text, skin.box); }
void GUI::Box(Rect position, const std::string& text, const GUIStyle& style) {
  Record(GUIDrawCommand::Kind::Box, position, text, style, position.Contains(pointerPosition()), false);
}

bool GUI::Button(Rect position, const std::string& text) { return Button(position, text, skin.button); }
bool GUI::Button(Rect position, const std::string& text, const GUIStyle& style) {
  GuiState& g = G();
  // The id is taken even while the GUI is disabled, so disabling a button does not shift the ids
  // after it.
  int id = ++g.controlCounter;
  bool inside = position.Contains(pointerPosition());
  bool clicked = false;
  if (enabled) {
    // With buttons 1 and 2 overlapping under the pointer, 1 takes the press and 2 then finds
    // hotControl nonzero. Testing the press before the release lets a press and release within one
    // frame count as a click.
    if (Input::GetMouseButtonDown(0) && inside && g.hotControl == 0) g.hotControl = id;
    if (Input::GetMouseButtonUp(0) && g.hotControl == id) clicked = inside;
  }
  Record(GUIDrawCommand::Kind::Button, position, text, style, inside, g.hotControl == id && Input::GetMouseButton(0));
  return clicked;
}

// --- GUILayout ------------------------------------------------------------------------------------

namespace {

// The root group is created on demand and stays at index 0, which is why the closing calls require
// at least two groups. The reference is invalid once another group is pushed.
Group& Current() {
  auto& groups = G().groups;
  if (groups.empty()) {
    Group root;
    root.area = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    groups.push_back(root);
  }
  return groups.back();
}

// Moves the flow of g on past an item of size (w, h) that includes its margins.
void Advance(Group& g, float w, float h) {
  if (g.horizontal) {
    g.cursor.x += w;
    g.extent = Mathf::Max(g.extent, h);
  } else {
    g.cursor.y += h;
    g.extent = Mathf::Max(g.extent, w);
  }
}

Rect Place(const GUIStyle& style, const std::string& text, GUILayout::Options options) {
  Group& g = Current();
  Vector2 size = style.CalcSize(text);
  float w = style.fixedWidth > 0 ? style.fixedWidth : size.x;
  float h = style.fixedHeight > 0 ? style.fixedHeight : size.y;
  bool expandW = style.stretchWidth && !g.horizontal && style.fixedWidth <= 0;
  bool fixedH = style.fixedHeight > 0;
  float minW = 0, maxW = Mathf::Infinity, minH = 0, maxH = Mathf::Infinity;
  // Options apply in order, so a later one wins: Width followed by ExpandWidth(true) stretches,
  // while the reverse order keeps the given width.
  for (const GUILayoutOption& o : options) {
    switch (o.type) {
      case GUILayoutOption::Type::Width: w = o.value; expandW = false; break;
      case GUILayoutOption::Type::Height: h = o.value; fixedH = true; break;
      case GUILayoutOption::Type::MinWidth: minW = o.value; break;
      case GUILayoutOption::Type::MaxWidth: maxW = o.value; break;
      case GUILayoutOption::Type::MinHeight: minH = o.value; break;
      case GUILayoutOption::Type::MaxHeight: maxH = o.value; break;
      case GUILayoutOption::Type::ExpandWidth: expandW = o.value != 0; break;
      case GUILayoutOption::Type::ExpandHeight: break;
    }
  }
  // Fills what is left of the column: in an area 800 wide with the cursor at its left edge and
  // margins of 4 on both sides, w is 792.
  if (expandW) w = Mathf::Max(0.0f, g.area.xMax() - g.cursor.x - style.margin.horizontal());
  w = Mathf::Clamp(w, minW, maxW);
  // Wrapped height depends on the final width, so this must follow the width clamp; a fixed height
  // is left alone.
  if (style.wordWrap && !fixedH) h = style.CalcHeight(text, w);
  h = Mathf::Clamp(h, minH, maxH);
  // The rectangle leaves the margins out, while Advance counts them in.
  Rect r(g.cursor.x + style.margin.left, g.cursor.y + style.margin.top, w, h);
  Advance(g, w + style.margin.horizontal(), h + style.margin.vertical());
  return r;
}

void BeginGroup(bool horizontal) {
  Group& parent = Current();
  Group g;
  // The parent's cursor stays put until EndGroup, when the group's size is known.
  g.area = Rect(parent.cursor.x, parent.cursor.y, Mathf::Max(0.0f, parent.area.xMax() - parent.cursor.x), 0.0f);
  g.horizontal = horizontal;
  g.cursor = g.area.position();
  G().groups.push_back(g);
}

void EndGroup(bool horizontal) {
  auto& groups = G().groups;
  // A mismatched end leaves the stack untouched. The isArea test is needed because an area flows
  // vertically and would otherwise match EndVertical.
  if (groups.size() < 2 || groups.back().horizontal != horizontal || groups.back().isArea) {
    Log::Error(horizontal ? "GUILayout: EndHorizontal without BeginHorizontal" : "GUILayout: EndVertical without BeginVertical");
    return;
  }
  Group g = groups.back();
  groups.pop_back();
  // A row that starts at x 10 and ends with its cursor at 130 and an extent of 24 moves its parent
  // on as one item of 120 by 24.
  float w = horizontal ? g.cursor.x - g.area.x : g.extent;
  float h = horizontal ? g.extent : g.cursor.y - g.area.y;
  Advance(groups.back(), w, h);
}

}  // namespace

void GUILayout::Label(const std::string& text, Options options) { Label(text, GUI::skin.label, options); }
void GUILayout::Label(const std::string& text, const GUIStyle& style, Options options) {
  GUI::Label(Place(style, text, options), text, style);
}

bool GUILayout::Button(const std::string& text, Options options) { return Button(text, GUI::skin.button, options); }
bool GUILayout::Button(const std::string& text, const GUIStyle& style, Options options) {
  return GUI::Button(Place(style, text, options), text, style);
}

void GUILayout::Box(const std::string& text, Options options) { Box(text, GUI::skin.box, options); }
void GUILayout::Box(const std::string& text, const GUIStyle& style, Options options) {
  GUI::Box(Place(style, text, options), text, style);
}

// Leaves extent alone, so a space lengthens the flow without widening it.
void GUILayout::Space(float pixels) {
  Group& g = Current();
  if (g.horizontal) g.cursor.x += pixels;
  else g.cursor.y += pixels;
}

void GUILayout::BeginHorizontal(Options) { BeginGroup(true); }
void GUILayout::EndHorizontal() { EndGroup(true); }
void GUILayout::BeginVertical(Options) { BeginGroup(false); }
void GUILayout::EndVertical() { EndGroup(false); }

void GUILayout::BeginArea(Rect screenRect) {
  // Called only to make sure the root exists: without it the area could land at index 0, and
  // EndArea would refuse to close it.
  Current();
  Group g;
  g.area = screenRect;
  g.isArea = true;
  g.cursor = screenRect.position();
  G().groups.push_back(g);
}

void GUILayout::EndArea() {
  auto& groups = G().groups;
  // Rows and columns opened inside the area must be closed first, since only the innermost group
  // is checked.
  if (groups.size() < 2 || !groups.back().isArea) {
    Log::Error("GUILayout: EndArea without BeginArea");
    return;
  }
  groups.pop_back();
}

}  // namespace engine
