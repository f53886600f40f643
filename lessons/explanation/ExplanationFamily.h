// The animated explanation lessons: one family of modules that differ in data only. Each module is
// a row of kExplanationModules; the frame's classes (InterodutionPanel, UIController, the narration
// loader) read their row through Row() and register once per module under "<module>.<Class>".
//
// What a row decides:
//   voiceFolder    content group of the narration ("<folder><topic key>.ogg") and "click.mp3"
//   height         how the introduction panel's height follows the line count of its text
//                  (CalcSize): h = designed height + (n - baseLines) * designed text height /
//                  baseLines, except that a text of at most designedUpTo lines keeps the designed
//                  height (designedUpTo 0: every n counts, fewer lines shrink the panel); keepsTop
//                  moves the centre-pivoted panel down by half the growth so its top edge stays
//   breakAtBackslashN  the stored two-character sequence "\n" becomes a line break
//   slideSeconds   how long the arrow's slide in or out of view takes
//   overview       the lesson has the heating lesson's overview button and per-topic panels
//
// The front lessons have the panel's plain form instead (PlainPanelRow): a text and a clip set in
// the scene, no topics, and only how far the panel hides differs.
//
// The cyclone lesson counts its growth from 4 lines although it keeps the designed height up to
// 10: its eleventh line adds 1.75 text heights at once. That is the lesson as designed, kept.
#pragma once

namespace globe::explanation {

struct HeightRule {
  int baseLines;     // the line count the designed height was made for
  int designedUpTo;  // up to this many lines the designed height stays; 0: the formula for every n
  bool keepsTop;     // the anchored y follows, so the top edge of the panel stays put
};

struct ExplanationRow {
  const char* module;
  const char* voiceFolder;
  HeightRule height;
  bool breakAtBackslashN;
  float slideSeconds;
  bool overview;
};

inline constexpr ExplanationRow kAtmosphericWeakening{
    "AtmosphericWeakening", "atmosphericweakening_voice/", {6, 0, false}, true, 0.35f, false};
inline constexpr ExplanationRow kAtmosphericHeatPreservation{
    "AtmosphericHeatPreservation", "atmosphericheatpreservation_voice/", {4, 0, true}, true, 0.75f, false};
inline constexpr ExplanationRow kAtmosphericHeating{
    "AtmosphericHeating", "atmosphericheating_voice/", {4, 4, false}, false, 0.75f, true};
inline constexpr ExplanationRow kCycloneAndAnticyclone{
    "CycloneAndAnticyclone", "cycloneandanticyclone_voice/", {4, 10, false}, false, 0.35f, false};

// The front lessons' plain panel: one text and one clip, both set in the scene; it hides by
// sliding hideDistance units down.
struct PlainPanelRow {
  const char* module;
  float hideDistance;
};

inline constexpr PlainPanelRow kColdFront{"ColdFront", 292};
inline constexpr PlainPanelRow kWarmFront{"WarmFront", 360};

// The panel's height for n lines and how far its anchored y moves (negative: down), from the
// designed panel height and the designed height of its text.
struct PanelSize {
  float height;
  float shiftY;
};
PanelSize PanelHeightFor(const HeightRule& rule, int lines, float designedHeight, float designedTextHeight);

}  // namespace globe::explanation
