#include "app/shell/caption_wrap.h"

namespace orvandel::app {

namespace {

enum class PieceKind { Word, Blanks, LineFeed };

struct Piece {
  PieceKind kind;
  QString text;
};

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}
bool IsLineFeed(QChar c) {
  return c == u'\n' || c == u'\r';
}

QList<Piece> Split(const QString& caption) {
  QList<Piece> pieces;
  qsizetype i = 0;
  while (i < caption.size()) {
    const QChar c = caption[i];
    if (IsLineFeed(c)) {
      // "\r\n" is one line feed.
      i += (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') ? 2 : 1;
      pieces.append({PieceKind::LineFeed, {}});
      continue;
    }
    const bool blank = IsBlank(c);
    qsizetype end = i;
    while (end < caption.size() && !IsLineFeed(caption[end]) && IsBlank(caption[end]) == blank) {
      ++end;
    }
    pieces.append({blank ? PieceKind::Blanks : PieceKind::Word, caption.mid(i, end - i)});
    i = end;
  }
  return pieces;
}

bool HasInk(const QString& line) {
  for (QChar c : line) {
    if (!IsBlank(c)) return true;
  }
  return false;
}

QString WithoutTrailingBlanks(QString line) {
  qsizetype end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  line.truncate(end);
  return line;
}

// True when the caption has a line feed or a run of blanks long enough to end a line.
bool HasBreak(const QString& caption) {
  int blanks = 0;
  for (QChar c : caption) {
    if (IsLineFeed(c)) return true;
    blanks = IsBlank(c) ? blanks + 1 : 0;
    if (blanks >= longBlankRun) return true;
  }
  return false;
}

}  // namespace

QStringList WrapCaption(const QString& caption, int width,
                        const std::function<double(const QString&)>& measure) {
  // Most captions are a few words that fit their label: measured once, whole, they are one line,
  // since no part of a line is wider than the line. Only a caption that overflows, or breaks by
  // itself, is measured piece by piece.
  if (!caption.isEmpty() && !HasBreak(caption) && measure(caption) <= width) {
    return {WithoutTrailingBlanks(caption)};
  }
  QStringList lines;
  QString line;
  bool lineStarted = false;  // something (even an empty line) is pending output
  auto endLine = [&]() {
    lines.append(WithoutTrailingBlanks(line));
    line.clear();
    lineStarted = false;
  };

  for (const Piece& piece : Split(caption)) {
    switch (piece.kind) {
      case PieceKind::LineFeed:
        endLine();
        lineStarted = true;
        break;
      case PieceKind::Blanks:
        if (piece.text.size() >= longBlankRun || measure(line + piece.text) > width) {
          // The run pushes what follows onto a new line; blanks at a break do not show.
          if (HasInk(line)) endLine();
          line.clear();
        } else {
          line += piece.text;
          lineStarted = true;
        }
        break;
      case PieceKind::Word: {
        QString word = piece.text;
        if (measure(line + word) > width) {
          if (HasInk(line)) {
            endLine();
          } else {
            line.clear();  // an indent that leaves no room is given up
          }
        }
        // A word longer than the line is cut where it reaches the edge.
        while (word.size() > 1 && measure(word) > width) {
          qsizetype fits = 1;
          while (fits + 1 < word.size() && measure(word.left(fits + 1)) <= width) ++fits;
          line = word.left(fits);
          endLine();
          word = word.mid(fits);
        }
        line += word;
        lineStarted = true;
        break;
      }
    }
  }
  if (lineStarted || HasInk(line)) endLine();
  return lines;
}

}  // namespace orvandel::app
