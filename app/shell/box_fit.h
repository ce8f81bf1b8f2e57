// A box shows the whole number it holds: a text wider than the box, such as a surveyed width of
// 128.571 m or a mountain river's elevation of 2345.678 m in a narrow column, is set in a smaller
// type until it fits, so no leading digit is hidden and the box never reads as another number.
#pragma once

#include <QFont>
#include <QLineEdit>

namespace orvandel::app {

// The smallest type a box's text is set in; a text that does not fit even so shows its start.
constexpr double smallestBoxPointSize = 5.5;

// Sets the box's font to font, or smaller until its text fits.
void FitBoxText(QLineEdit& box, const QFont& font);

// Puts a text the window wrote into the box, fitted, and shown from its start unless the user is
// in the box.
void ShowBoxText(QLineEdit& box, const QString& text, const QFont& font);

}  // namespace orvandel::app
