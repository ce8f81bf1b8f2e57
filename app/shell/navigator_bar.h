// The record navigator drawn as the usual bar: first, previous, the caption, next, last. The
// buttons move the window's record store; the tool tip tells the row shown.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "common/form_model/form.h"

namespace orvandel::app {

class NavigatorBar : public QWidget {
 public:
  NavigatorBar(common::RecordNavigator& navigator, QWidget* parent = nullptr);

  // Shows the navigator's caption and position as they are now.
  void Refresh();
  QToolButton* MoveButton(common::NavigatorMove move) const;
  // Called after each move, once the window has shown the new row.
  std::function<void()> onMoved;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Sets the caption a little smaller when it is wider than its place between the arrows; the
  // place is known from the bar's first resize event on, which comes before it is first drawn.
  void FitCaption();
  common::RecordNavigator& navigator_;
  QToolButton* first_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* last_;
  QLabel* caption_;
  bool placed_ = false;  // the caption has its place between the arrows
};

}  // namespace orvandel::app
