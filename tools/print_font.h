#pragma once
// The font a printed paper is set in: Noto Sans CJK SC, prepared so that the PDF's text reads
// back as it was written.
//
// Qt's PDF writer tells a glyph's text by the lowest code point that maps to the glyph, and
// cannot tell it at all for a glyph that only the font's substitutions reach. Noto Sans CJK draws
// a radical and the ideograph it looks like with one glyph (U+2ECB ⻋ and U+8F66 车), so 车 would
// copy out of the PDF as ⻋; and its substitutions give digits beside Latin text glyphs of their
// own, which would copy out as nothing. The copy registered here maps no radical (U+2E80 to
// U+2FDF; no question uses them), has no substitutions (Chinese needs none across a line) and a
// family name of its own, so that only the printer uses it.

#include <QString>

namespace tools {

// Registers the regular and bold faces with the running QGuiApplication and returns their
// family. Throws std::runtime_error when Noto Sans CJK SC is not installed or cannot be read.
QString registerPrintFont();

}  // namespace tools
