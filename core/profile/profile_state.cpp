#include "core/profile/profile_state.h"

namespace orvandel::profile {

std::string_view ProfileTypeText(ProfileType type) {
  switch (type) {
    case ProfileType::M1:
      return "M1";
    case ProfileType::M2:
      return "M2";
    case ProfileType::S1:
      return "S1";
    case ProfileType::S2:
      return "S2";
    case ProfileType::None:
      break;
  }
  return "";
}

}  // namespace orvandel::profile
