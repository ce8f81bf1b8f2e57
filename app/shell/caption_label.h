// A label that shows its caption wrapped as the windows expect (see caption_wrap.h). text() is
// the caption exactly as the window set it.
#pragma once

#include <QLabel>
#include <QStringList>

namespace orvandel::app {

class CaptionLabel : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  // The lines as they are drawn at the label's present width and font.
  QStringList Lines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvandel::app
