// The metafile converter copies a figure's texts byte for byte in their 8-bit Windows encoding
// into an SVG that declares none, so an XML reader, taking it as UTF-8, rejects the whole figure
// at the first accented letter ("Sección"). This turns such a document into UTF-8.
#pragma once

#include <QByteArray>

namespace orvandel::app {

// The document unchanged when it is valid UTF-8; otherwise its bytes read as Windows-1252 (Latin-1
// with the printable 0x80-0x9F extras) and written as UTF-8, with any encoding declaration made
// to say so.
QByteArray SvgAsUtf8(const QByteArray& svg);

// The converter also copies a figure's texts without escaping them, so a metafile can put markup
// of its own into the document: a picture element naming any file, even a pipe or a terminal
// the renderer would wait on for ever. A metafile carries its bitmaps inline, so every link that
// is neither inline data ("data:") nor a place in the document ("#...") is emptied.
QByteArray WithoutOutsideReferences(const QByteArray& svg);

}  // namespace orvandel::app
