#include "store/xlsx/xlsx_internal.h"

#include "store/xlsx/xml_text.h"

namespace orvandel::store {

std::optional<std::string> CreateXlsx(const std::vector<SheetCells>& sheets) {
  static constexpr char mainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  static constexpr char relNs[] =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  static constexpr char pkgRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
  static constexpr char decl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

  std::vector<std::string> strings;
  std::unordered_map<std::string, int> stringIndex;
  std::vector<std::pair<std::string, std::string>> entries;

  std::string types =
      std::string(decl) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/"
      "vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  std::string book =
      std::string(decl) + "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\"><sheets>";
  std::string bookRels = std::string(decl) + "<Relationships xmlns=\"" + pkgRelNs + "\">";
  std::vector<std::pair<std::string, std::string>> sheetParts;

  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    book += "<sheet name=\"" + XmlEscape(EncodeXmlText(sheets[i].name, true)) + "\" sheetId=\"" +
            n + "\" r:id=\"rId" + n + "\"/>";
    bookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
                "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";

    std::string xml = std::string(decl) + "<worksheet xmlns=\"" + mainNs + "\"><sheetData>";
    int currentRow = -1;
    for (const auto& [place, cell] : sheets[i].cells) {
      auto [row, column] = place;
      if (row < 0 || column < 0 || row >= maxRow || column >= maxColumn) continue;
      if (cell.kind == Cell::Kind::Empty) continue;
      if (row != currentRow) {
        if (currentRow >= 0) xml += "</row>";
        xml += "<row r=\"" + std::to_string(row + 1) + "\">";
        currentRow = row;
      }
      xml += "<c r=\"" + Reference(column + 1, row + 1) + "\"";
      if (cell.kind == Cell::Kind::Number) {
        xml += "><v>" + FileNumberText(cell.number) + "</v></c>";
      } else {
        auto [it, added] = stringIndex.emplace(cell.text, static_cast<int>(strings.size()));
        if (added) strings.push_back(cell.text);
        xml += " t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
      }
    }
    if (currentRow >= 0) xml += "</row>";
    xml += "</sheetData></worksheet>";
    sheetParts.emplace_back("xl/worksheets/sheet" + n + ".xml", std::move(xml));
  }
  std::string n = std::to_string(sheets.size() + 1);
  std::string m = std::to_string(sheets.size() + 2);
  bookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs +
              "/styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" + m + "\" Type=\"" + relNs +
              "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  book += "</sheets></workbook>";
  types += "</Types>";

  std::string sst = std::string(decl) + "<sst xmlns=\"" + mainNs + "\" count=\"" +
                    std::to_string(strings.size()) + "\" uniqueCount=\"" +
                    std::to_string(strings.size()) + "\">";
  for (const std::string& s : strings)
    sst += "<si><t xml:space=\"preserve\">" + XmlEscape(EncodeXmlText(s)) + "</t></si>";
  sst += "</sst>";

  std::string styles =
      std::string(decl) + "<styleSheet xmlns=\"" + mainNs +
      "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/>"
      "<bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" "
      "fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf "
      "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs><cellStyles "
      "count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
      "</styleSheet>";

  entries.emplace_back("[Content_Types].xml", std::move(types));
  entries.emplace_back("_rels/.rels", std::string(decl) + "<Relationships xmlns=\"" + pkgRelNs +
                                          "\"><Relationship Id=\"rId1\" Type=\"" + relNs +
                                          "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                          "</Relationships>");
  entries.emplace_back("xl/workbook.xml", std::move(book));
  entries.emplace_back("xl/_rels/workbook.xml.rels", std::move(bookRels));
  for (auto& part : sheetParts) entries.push_back(std::move(part));
  entries.emplace_back("xl/styles.xml", std::move(styles));
  entries.emplace_back("xl/sharedStrings.xml", std::move(sst));
  return CreateZip(entries);
}

}  // namespace orvandel::store
