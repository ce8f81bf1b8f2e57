// A label that shows its caption wrapped as the windows expect (see caption_wrap.h). text() is
// the caption exactly as the window set it.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QStringList>

namespace orvandel::app {

class CaptionLabel : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  // The lines as they are drawn at the label's present width and font.
  QStringList Lines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The caption as last drawn: drawn again at the same text, font and place (the window's
  // picture after its first paint), it is not laid out again.
  struct Drawn {
    QString text;
    QFont labelFont;
    QRect area;
    int dpi = 0;  // the screen's, on which the font's metrics depend
    QFont font;   // the font it is drawn in, perhaps a little smaller than the label's
    QStringList lines;
    double spacing = 0.0;
    bool valid = false;
  };
  Drawn drawn_;
};

}  // namespace orvandel::app
