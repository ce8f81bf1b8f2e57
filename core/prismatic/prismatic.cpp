#include "core/prismatic/prismatic.h"

namespace orvandel::prismatic {}  // namespace orvandel::prismatic
