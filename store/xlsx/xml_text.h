// Texts inside the XML parts of a workbook. XML 1.0 holds only well-formed UTF-8 and no control
// characters but tab and line feed; the workbook format writes every other character as the
// escape "_xHHHH_" (its UTF-16 code unit in hexadecimal), which spreadsheet programs read back.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::store {

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code);

// The text with every byte that does not begin a well-formed UTF-8 sequence (a stray byte, an
// overlong form, a surrogate, a code point above U+10FFFF, a sequence cut short) replaced by
// U+FFFD; a well-formed text comes back unchanged.
std::string ValidUtf8(std::string_view text);

// The text as it may stand inside an element (or, with inAttribute, an attribute value) of an
// XML part: well-formed UTF-8, and "_xHHHH_" for the characters XML forbids, for a carriage
// return (a reader would turn it into a line feed) and, in an attribute, for tab and line feed
// (a reader would turn them into blanks). A literal "_xHHHH_" has its underscore escaped, so it
// reads back as typed. The XML markup characters (&, <, >, ") are left to the writer.
std::string EncodeXmlText(std::string_view text, bool inAttribute = false);

// The text a reader sees: every "_xHHHH_" replaced by its character, a pair of surrogates by the
// character they stand for together; a lone surrogate becomes U+FFFD.
std::string DecodeXmlText(std::string_view text);

}  // namespace orvandel::store
