#include "common/number.h"

namespace orvandel::common {}  // namespace orvandel::common
