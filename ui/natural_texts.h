// The texts shown by the procedures that every window holding natural sections shares: the
// overflow message, the marks written where no number exists, and the figure of an overflow
// without a flood plain.
#pragma once

#include <string_view>

namespace orvandel::ui::natural_texts {

inline constexpr std::string_view kOverflowMessage = "HAY DESBORDAMIENTO";

// A request for the depth with no discharge, or for the discharge with no depth, computes
// nothing and says why.
inline constexpr std::string_view kMissingDischarge = "Falta el caudal Q";
inline constexpr std::string_view kMissingDepth = "Falta la profundidad Y";

inline constexpr std::string_view kCriticalAboveMark = "Yc>h";
inline constexpr std::string_view kNoFroudeMark = "***";
inline constexpr std::string_view kNoFloodPlainMark = "---";

inline constexpr std::string_view kNoFloodPlainFigure = "C:\\programas\\figuras\\Cauces2.wmf";

}  // namespace orvandel::ui::natural_texts
