// A picture box: white, framed, showing the figure last loaded into it, scaled to fit with its
// proportions kept.
#pragma once

#include <QFrame>
#include <memory>
#include <string>

#include "app/figures/figure_library.h"

namespace orvandel::app {

class FigureView : public QFrame {
 public:
  explicit FigureView(FigureLibrary& library, QWidget* parent = nullptr);

  // Loads the named figure, replacing the picture; an empty name empties the box.
  void ShowFigure(const std::string& figureName);
  const std::string& FigureName() const { return figureName_; }
  // True when the picture comes from the figure's file, false when it is the shell's drawing.
  bool ShowsFile() const { return source_.drawing != nullptr; }
  Illustration ShownIllustration() const { return source_.illustration; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FigureLibrary& library_;
  std::string figureName_;
  FigureSource source_;
};

}  // namespace orvandel::app
