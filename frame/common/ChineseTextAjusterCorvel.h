// ChineseTextAjusterCorvel: the line-break adjuster for Chinese text.
//
// It supplies the character classes of Chinese typesetting (what may not begin or end a line,
// what belongs to a number) and, after the walk of TextAdjusterCorvel, keeps a line from holding
// only one or two characters: the last real character of the line before it (or the whole
// letter-and-number run that ends there) joins the short line.
//
// Description panels carry one beside their text and call it after setting a text:
//   text->SetText(value);
//   engine::Canvas::ForceUpdateCanvases();           // the wrap width is the current width
//   text->SetText(adjuster->Fix(text));
#pragma once

#include "frame/common/TextAdjusterCorvel.h"

namespace globe {

class ChineseTextAjusterCorvel : public TextAdjusterCorvel {
 public:
  ENGINE_TYPE_NAME("ChineseTextAjusterCorvel")
  static void Reflect(engine::TypeBuilder<ChineseTextAjusterCorvel>& t);

  // Whether a line of one or two characters pulls a character down from the line before it.
  bool EnableSingleCharLine = true;

  std::string Fix(engine::ui::Text* text) override;
  bool IsAlphaOrNumber(char16_t c) const override;
  bool IsNotAllowedBeginChars(char16_t c) const override;
  bool IsNotAllowedEndChars(char16_t c) const override;
  bool IsNumbersType(char16_t c) const override;
  int GetLastNonNumbersAndSpacesIndex(const std::u16string& text, int start) const override;

 private:
  // The units of line j (to the next line's start, or to the end for the last line).
  static std::u16string GetLineText(engine::ui::Text* text, int j);
  // The text with a plain space inserted at `at` and the plain spaces from there to the end of
  // line j removed, so that what follows `at` starts line j.
  static std::u16string SafeInsert(engine::ui::Text* text, int j, int at);
};

}  // namespace globe
