// The workbook's calculation properties after a save that changed cells: the other sheets'
// formulas may read those cells, and their cached results would be shown as they were until the
// engineer forces a calculation, so the workbook asks spreadsheet programs to calculate every
// formula again when they open it (fullCalcOnLoad). Only that attribute changes in the text.
#include <algorithm>
#include <array>
#include <cstring>

#include "store/xlsx/xlsx_internal.h"

namespace orvandel::store {

namespace {

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The elements a workbook holds after its calculation properties, in the order they must come.
constexpr std::array<std::string_view, 9> afterCalcPr = {
    "oleSize",       "customWorkbookViews", "pivotCaches",       "smartTagPr", "smartTagTypes",
    "webPublishing", "fileRecoveryPr",      "webPublishObjects", "extLst"};

// Where the value of the attribute stands in the start tag whose name begins at `at`: its first
// byte and its size; when the tag has no such attribute, where its last attribute (or its name)
// ends, for a new one to follow.
struct AttributeSpot {
  bool found = false;
  std::size_t start = 0;
  std::size_t size = 0;
  std::size_t lastEnd = 0;
};

std::optional<AttributeSpot> FindInTag(std::string_view xml, std::size_t at,
                                       std::string_view attribute) {
  while (at < xml.size() && !Blank(xml[at]) && xml[at] != '/' && xml[at] != '>') ++at;
  AttributeSpot spot;
  for (;;) {
    spot.lastEnd = at;
    while (at < xml.size() && Blank(xml[at])) ++at;
    if (at >= xml.size()) return std::nullopt;
    if (xml[at] == '/' || xml[at] == '>') return spot;
    const std::size_t nameStart = at;
    while (at < xml.size() && xml[at] != '=' && !Blank(xml[at])) ++at;
    const std::string_view name = xml.substr(nameStart, at - nameStart);
    while (at < xml.size() && (Blank(xml[at]) || xml[at] == '=')) ++at;
    if (at >= xml.size() || (xml[at] != '"' && xml[at] != '\'')) return std::nullopt;
    const char quote = xml[at++];
    const std::size_t valueEnd = xml.find(quote, at);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    if (name == attribute && !spot.found) {
      spot.found = true;
      spot.start = at;
      spot.size = valueEnd - at;
    }
    at = valueEnd + 1;
  }
}

// Where the root's end tag starts: before the blanks, comments and processing instructions
// that may follow it.
std::size_t RootEndTag(std::string_view xml, std::string_view rootName) {
  for (;;) {
    while (!xml.empty() && Blank(xml.back())) xml.remove_suffix(1);
    std::size_t start = std::string_view::npos;
    if (xml.ends_with("-->")) start = xml.rfind("<!--");
    if (xml.ends_with("?>")) start = xml.rfind("<?");
    if (start == std::string_view::npos) break;
    xml = xml.substr(0, start);
  }
  const std::size_t end = xml.rfind("</" + std::string(rootName));
  return end != std::string_view::npos && xml.back() == '>' ? end : std::string_view::npos;
}

}  // namespace

std::optional<std::string> WithFullCalcOnLoad(std::string_view workbookXml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(workbookXml.data(), workbookXml.size(), xmlParse)) return std::nullopt;
  const pugi::xml_node root = RootElement(doc);
  if (Local(root.name()) != "workbook") return std::nullopt;
  std::string out(workbookXml);
  if (const pugi::xml_node calcPr = Child(root, "calcPr")) {
    const std::string_view value = calcPr.attribute("fullCalcOnLoad").value();
    if (value == "1" || value == "true") return std::nullopt;
    const std::ptrdiff_t at = calcPr.offset_debug();
    if (at < 0) return std::nullopt;
    const std::optional<AttributeSpot> spot =
        FindInTag(workbookXml, static_cast<std::size_t>(at), "fullCalcOnLoad");
    if (!spot) return std::nullopt;
    if (spot->found) return out.replace(spot->start, spot->size, "1");
    return out.insert(spot->lastEnd, " fullCalcOnLoad=\"1\"");
  }
  const std::string element = "<" + Prefix(root.name()) + "calcPr fullCalcOnLoad=\"1\"/>";
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element ||
        std::find(afterCalcPr.begin(), afterCalcPr.end(), Local(child.name())) == afterCalcPr.end())
      continue;
    const std::ptrdiff_t at = child.offset_debug();
    if (at < 1 || workbookXml[static_cast<std::size_t>(at) - 1] != '<') return std::nullopt;
    return out.insert(static_cast<std::size_t>(at) - 1, element);
  }
  const std::size_t end = RootEndTag(workbookXml, root.name());
  if (end == std::string_view::npos) return std::nullopt;
  return out.insert(end, element);
}

void AskFullCalculation(const ZipReader& zip, const PackageParts& parts,
                        std::map<std::string, std::string>& replaced) {
  const std::optional<std::string> xml = zip.Read(parts.workbook);
  if (!xml) return;
  if (std::optional<std::string> asking = WithFullCalcOnLoad(*xml))
    replaced[zip.StoredName(parts.workbook)] = std::move(*asking);
}

}  // namespace orvandel::store
