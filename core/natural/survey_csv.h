// Reading a field survey from the text of a CSV file: two columns, station then elevation, in
// metres, one point a line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/natural/survey.h"

namespace orvandel::natural {

struct SurveyFile {
  SurveyStatus status = SurveyStatus::Ok;  // Ok or UnreadableLine
  int line = 0;                            // for UnreadableLine: the line, from 1
  std::vector<SurveyPoint> points;
  std::vector<int> lines;  // the line of each point, from 1
};

// The separator is a tab if the first line that is not blank holds one, otherwise a semicolon if
// it holds one, otherwise a comma. With a tab or a semicolon a number may carry a decimal comma
// in place of the period. That first line is a header, and skipped, when it is not two numbers
// and its first field is not a number (a line such as "0,102,x" is a point written wrong);
// blank lines are skipped anywhere, blanks around a number are ignored, and a line may end with
// empty fields (as spreadsheets write them). Any other line that is not two numbers is refused.
// Values that are not finite ("nan", "inf", beyond a double) are read as such and left for
// SurveyToSection to refuse.
SurveyFile ReadSurveyCsv(std::string_view text);

// The pieces of that reading, shared by the other survey files: a field without the blanks,
// tabs and carriage return around it; the separator a line announces (tab, else semicolon, else
// comma); and a whole field as a number, locale-free, a decimal comma taken where decimalComma
// allows it and the field holds no period (nullopt when it is no number; a magnitude beyond a
// double reads as an infinity).
std::string_view TrimCsvField(std::string_view field);
char CsvSeparatorOf(std::string_view line);
std::optional<double> ReadCsvNumber(std::string_view field, bool decimalComma);

}  // namespace orvandel::natural
