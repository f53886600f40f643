// Text: fonts and text layout, the engine's text area in one include.
//
//   Font.h        IFont (metrics, kerning, glyph bitmaps at a pixel size), Font (FreeType faces of
//                 TTF/OTF/TTC files, cached per file and face), the default CJK-capable system
//                 font, fallback to it and then to a box glyph
//   TestFont.h    fixed advances per character class, for tests that state exact line starts
//   TextLayout.h  lines, line starts, preferred sizes and character positions of a plain text at
//                 a width; the break rules live at the top of that header
//
// Typical use (the UI text does this on every rebuild):
//   engine::TextSettings s;
//   s.font = font.get(); s.fontSize = 28; s.width = rect.width; s.height = rect.height;
//   engine::TextLayout layout = engine::LayoutText(text, s);
//   layout.LineCount(); layout.LineStarts(); layout.preferredHeight;
#pragma once

#include "engine/text/Font.h"
#include "engine/text/TestFont.h"
#include "engine/text/TextLayout.h"
