// The type a control is set in: sans faces close in width to the ones the windows were laid out
// with, then the desktop's own, at the control's size and weight. A window holds hundreds of
// controls in a few sizes and weights, so one font per size and weight is shared by every control
// of every window: its face is looked up once, and its metrics (QFontMetricsF of the shared font)
// come from that one face instead of a lookup per control.
#pragma once

#include <QFont>

#include "common/form_model/form.h"

namespace orvandel::app {

// The size controls are set in when theirs is not given, in points.
constexpr double defaultControlPointSize = 8.25;

// The shared font of the given size and weight, built on the application's font as it is now.
const QFont& ControlFont(double pointSize, bool bold);

// The shared font of a control's size and weight.
const QFont& ControlFont(const common::Control& control);

}  // namespace orvandel::app
