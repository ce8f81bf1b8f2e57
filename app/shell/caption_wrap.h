// How a label lays its caption out: left to right, breaking between words at the right edge of
// its rectangle. The windows' captions use runs of blanks to start a new line (an instruction
// text is several pieces separated by long runs), so a run of blanks that does not fit on the
// rest of the line, or a long run anywhere, ends the line and the next word starts at the left.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orvandel::app {

// A run of at least this many blanks always ends the line: captions use such runs only to push
// the next piece down, whatever the width of the font.
constexpr int longBlankRun = 20;

// The lines of the caption inside width pixels; measure gives the width of a piece of text.
// Blanks at the start of the caption and after a line feed are kept (they indent); blanks at a
// break are dropped. A word wider than the whole line is broken between letters.
QStringList WrapCaption(const QString& caption, int width,
                        const std::function<double(const QString&)>& measure);

}  // namespace orvandel::app
