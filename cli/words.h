// The words of a driver line after its command, split at blanks and tabs.
#pragma once

#include <string_view>
#include <vector>

namespace orvandel::cli {

std::vector<std::string_view> Words(std::string_view text);

}  // namespace orvandel::cli
