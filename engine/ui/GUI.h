// GUI and GUILayout: the immediate-mode GUI that behaviours draw from OnGUI (debug overlays).
//
// OnGUI hooks run once per frame, in the Render phase after the UI pass. Each call records a
// draw command (drawCommands(), kept until the next frame's GUI pass begins, for the renderer) and
// buttons answer whether they were clicked: a button is clicked in the frame the pointer (mouse
// button 0, which taps drive too, see Input.h) is released inside it after being pressed inside
// it, the press having gone to the first button (in call order) under the pointer. Coordinates are
// GUI pixels: origin at the top-left corner of the screen, y down.
//
// GUILayout places elements one after another from the top-left corner of the screen (or of a
// BeginArea rectangle): vertically, or in a row between BeginHorizontal and EndHorizontal. An
// element takes its style's size for its text (CalcSize: text laid out with the default font at
// the style's font size, plus padding) unless an option fixes it; in a column, styles that stretch
// their width (labels, buttons, boxes) take the column's width, and word-wrapping labels the
// height of their wrapped text. Margins are kept around every element. All GUILayout calls of a
// frame share one flow.
//
// GUI::skin, color, contentColor, backgroundColor and enabled are plain statics, as in the
// original, and are reset by engine::ResetProcessState().
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace engine {

struct GUIStyleState {
  Color textColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
  Ref<Texture> background;
};

struct GUIStyle {
  static constexpr int kDefaultFontSize = 12;

  std::string name;
  GUIStyleState normal, hover, active;
  int fontSize = 0;  // 0: kDefaultFontSize
  ui::FontStyle fontStyle = ui::FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  RectOffset padding, margin;
  float fixedWidth = 0.0f;
  float fixedHeight = 0.0f;
  bool stretchWidth = true;
  bool stretchHeight = false;

  // The font size used (fontSize, or the default when 0).
  int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  // Width and height of the text on one line (or its lines), padding included.
  Vector2 CalcSize(const std::string& text) const;
  // Height of the text wrapped at width (padding included), or of its lines without wordWrap.
  float CalcHeight(const std::string& text, float width) const;
};

struct GUISkin {
  GUIStyle label, button, box;
  static GUISkin Default();
};

struct GUIDrawCommand {
  enum class Kind { Label, Button, Box };
  Kind kind = Kind::Label;
  Rect rect;
  std::string text;
  GUIStyle style;
  Color color, contentColor, backgroundColor;
  bool hover = false;   // the pointer is over it
  bool active = false;  // it holds the press
  // The text colour as drawn: the state's text colour times GUI::color and contentColor.
  Color TextColor() const;
};

struct GUILayoutOption {
  enum class Type { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight, ExpandWidth, ExpandHeight };
  Type type = Type::Width;
  float value = 0.0f;
};

class GUI {
 public:
  static inline GUISkin skin = GUISkin::Default();
  static inline Color color = Color::white();
  static inline Color contentColor = Color::white();
  static inline Color backgroundColor = Color::white();
  static inline bool enabled = true;
  static inline int depth = 0;

  // Draws a text.
  static void Label(Rect position, const std::string& text);
  static void Label(Rect position, const std::string& text, const GUIStyle& style);
  // Draws a button; true in the frame it was clicked.
  static bool Button(Rect position, const std::string& text);
  static bool Button(Rect position, const std::string& text, const GUIStyle& style);
  // Draws a box (a background with an optional text).
  static void Box(Rect position, const std::string& text);
  static void Box(Rect position, const std::string& text, const GUIStyle& style);

  // --- engine ---
  // What this frame's OnGUI hooks drew, in call order.
  static const std::vector<GUIDrawCommand>& drawCommands();
  // The pointer in GUI coordinates.
  static Vector2 pointerPosition();
  // Starts the frame's GUI pass: the player's frame system "ui.gui", before the OnGUI hooks.
  static void BeginFrame();
};

class GUILayout {
 public:
  using Options = std::initializer_list<GUILayoutOption>;
  static void Label(const std::string& text, Options options = {});
  static void Label(const std::string& text, const GUIStyle& style, Options options = {});
  static bool Button(const std::string& text, Options options = {});
  static bool Button(const std::string& text, const GUIStyle& style, Options options = {});
  static void Box(const std::string& text, Options options = {});
  static void Box(const std::string& text, const GUIStyle& style, Options options = {});
  // Empty room of `pixels` along the current group.
  static void Space(float pixels);
  static void BeginHorizontal(Options options = {});
  static void EndHorizontal();
  static void BeginVertical(Options options = {});
  static void EndVertical();
  // Lays out inside screenRect from now until EndArea.
  static void BeginArea(Rect screenRect);
  static void EndArea();

  static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::Height, h}; }
  static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
  static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
  static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
  static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
  static GUILayoutOption ExpandWidth(bool on) { return {GUILayoutOption::Type::ExpandWidth, on ? 1.0f : 0.0f}; }
  static GUILayoutOption ExpandHeight(bool on) { return {GUILayoutOption::Type::ExpandHeight, on ? 1.0f : 0.0f}; }
};

}  // namespace engine
