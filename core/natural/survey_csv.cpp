#include "core/natural/survey_csv.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace orvandel::natural {

std::string_view TrimCsvField(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

char CsvSeparatorOf(std::string_view line) {
  if (line.find('\t') != std::string_view::npos) return '\t';
  if (line.find(';') != std::string_view::npos) return ';';
  return ',';
}

std::optional<double> ReadCsvNumber(std::string_view field, bool decimalComma) {
  std::string digits(TrimCsvField(field));
  if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
  if (digits.empty()) return std::nullopt;
  const std::size_t comma = digits.find(',');
  if (comma != std::string::npos) {
    if (!decimalComma || digits.find('.') != std::string::npos) return std::nullopt;
    digits[comma] = '.';
  }
  double value = 0.0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (stop != end) return std::nullopt;
  // A magnitude beyond a double (either way) is no survey value: it reads as not finite.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  if (error != std::errc()) return std::nullopt;
  return value;
}

namespace {

bool IsNumber(std::string_view field, bool decimalComma) {
  return ReadCsvNumber(field, decimalComma).has_value();
}

// Two numbers, then nothing but empty fields.
std::optional<SurveyPoint> ReadPoint(std::string_view line, char separator) {
  std::optional<double> values[2];
  int field = 0;
  const bool decimalComma = separator != ',';
  while (true) {
    const std::size_t cut = line.find(separator);
    const std::string_view text = line.substr(0, cut);
    if (field < 2) {
      values[field] = ReadCsvNumber(text, decimalComma);
      if (!values[field]) return std::nullopt;
    } else if (!TrimCsvField(text).empty()) {
      return std::nullopt;
    }
    ++field;
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut + 1);
  }
  if (field < 2) return std::nullopt;
  return SurveyPoint{*values[0], *values[1]};
}

}  // namespace

SurveyFile ReadSurveyCsv(std::string_view text) {
  SurveyFile file;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  int number = 0;
  std::optional<char> separator;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (TrimCsvField(line).empty()) continue;
    const bool first = !separator;
    if (first) separator = CsvSeparatorOf(line);
    const std::optional<SurveyPoint> point = ReadPoint(line, *separator);
    if (point) {
      file.points.push_back(*point);
      file.lines.push_back(number);
    } else if (!first || IsNumber(line.substr(0, line.find(*separator)), *separator != ',')) {
      // A first line that opens with a number is a point gone wrong, not a header: skipping it
      // would lose a surveyed point (a bank top) without a word.
      file.status = SurveyStatus::UnreadableLine;
      file.line = number;
      file.points.clear();
      file.lines.clear();
      return file;
    }
  }
  return file;
}

}  // namespace orvandel::natural
