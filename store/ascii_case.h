// Names the windows and workbooks compare ignoring letter case: file and folder names, sheet
// and column names, package part names. Only ASCII letters fold, as the workbooks' own rules do.
#pragma once

#include <algorithm>
#include <string_view>

namespace orvandel::store {

constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

}  // namespace orvandel::store
