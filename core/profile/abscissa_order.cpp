#include "core/profile/abscissa_order.h"

namespace orvandel::profile {

AbscissaOrder CheckAbscissaOrder(std::span<const common::MaybeNumber> abscissas) {
  for (std::size_t k = 2; k < abscissas.size(); ++k) {
    const common::MaybeNumber& here = abscissas[k];
    const common::MaybeNumber& before = abscissas[k - 1];
    if (here && before && *here < *before) return {false, static_cast<int>(k), *here, *before};
  }
  return {};
}

}  // namespace orvandel::profile
