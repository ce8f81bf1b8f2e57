// The texts shown by the procedures that every window holding natural sections shares: the
// overflow message, the marks written where no number exists, and the figure of an overflow
// without a flood plain.
#pragma once

#include <string_view>

namespace orvandel::ui::natural_texts {

inline constexpr std::string_view kOverflowMessage = "HAY DESBORDAMIENTO";

inline constexpr std::string_view kCriticalAboveMark = "Yc>h";
inline constexpr std::string_view kNoFroudeMark = "***";
inline constexpr std::string_view kNoFloodPlainMark = "---";

inline constexpr std::string_view kNoFloodPlainFigure = "C:\\programas\\figuras\\Cauces2.wmf";

// The start of the message of a run whose abscissas fall downstream (AbscissaOrderMessage).
inline constexpr std::string_view kAbscissasMustGrow =
    "Las abscisas deben crecer aguas abajo: la sección ";

}  // namespace orvandel::ui::natural_texts
