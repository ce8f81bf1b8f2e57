// Streams of an OLE2 compound file (the container of legacy .xls workbooks), read with every
// sector number, chain and size checked against the file, so a damaged file gives nothing
// rather than a read out of bounds or an endless chain.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::store {

// The first stream of the file named by one of names (ASCII, matched ignoring case), searched in
// the order the names are given.
std::optional<std::string> ReadCompoundStream(std::string_view file,
                                              const std::vector<std::string_view>& names);

}  // namespace orvandel::store
