#include "store/xlsx/xlsx_internal.h"

#include "store/ascii_case.h"
#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

std::string FolderOf(std::string_view part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// A relationship target taken from the folder of its source part.
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  std::string joined = !target.empty() && target.front() == '/'
                           ? std::string(target.substr(1))
                           : std::string(sourceFolder) + std::string(target);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t slash = joined.find('/', start);
    if (slash == std::string::npos) slash = joined.size();
    std::string piece = joined.substr(start, slash - start);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& piece : parts) out += (out.empty() ? "" : "/") + piece;
  return out;
}

}  // namespace

std::string RelsPartOf(std::string_view part) {
  std::string folder = FolderOf(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool ResolveParts(const ZipReader& zip, PackageParts& parts) {
  std::string workbook = "xl/workbook.xml";
  pugi::xml_document rootRels;
  if (LoadXml(zip, "_rels/.rels", rootRels)) {
    for (pugi::xml_node rel : RootElement(rootRels).children()) {
      if (Local(rel.name()) == "Relationship" &&
          EndsWith(rel.attribute("Type").value(), "/officeDocument")) {
        workbook = ResolveTarget("", rel.attribute("Target").value());
        break;
      }
    }
  }
  pugi::xml_document book;
  if (!LoadXml(zip, workbook, book)) return false;
  pugi::xml_node bookRoot = RootElement(book);
  if (Local(bookRoot.name()) != "workbook") return false;
  parts.workbook = workbook;

  std::unordered_map<std::string, std::string> targets;
  std::string folder = FolderOf(workbook);
  pugi::xml_document rels;
  if (LoadXml(zip, RelsPartOf(workbook), rels)) {
    for (pugi::xml_node rel : RootElement(rels).children()) {
      if (Local(rel.name()) != "Relationship") continue;
      std::string target = ResolveTarget(folder, rel.attribute("Target").value());
      targets[rel.attribute("Id").value()] = target;
      if (EndsWith(rel.attribute("Type").value(), "/sharedStrings")) parts.sharedStrings = target;
      if (EndsWith(rel.attribute("Type").value(), "/calcChain")) parts.calcChain = target;
    }
  }
  if (parts.sharedStrings.empty() && zip.Has(folder + "sharedStrings.xml"))
    parts.sharedStrings = folder + "sharedStrings.xml";
  if (!parts.sharedStrings.empty() && !zip.Has(parts.sharedStrings)) parts.sharedStrings.clear();

  for (pugi::xml_node sheet : Child(bookRoot, "sheets").children()) {
    if (Local(sheet.name()) != "sheet") continue;
    std::string id;
    for (pugi::xml_attribute attr : sheet.attributes()) {
      std::string_view name(attr.name());
      if (name.find(':') != std::string_view::npos && Local(attr.name()) == "id") id = attr.value();
    }
    auto it = targets.find(id);
    if (it == targets.end()) continue;
    parts.sheets.push_back({DecodeXmlText(sheet.attribute("name").value()), it->second});
  }
  return true;
}

int IndexOfName(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringCase(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

const SheetPart* FindSheet(const PackageParts& parts, std::string_view sheetName) {
  for (const SheetPart& sheet : parts.sheets) {
    if (sheet.name == sheetName) return &sheet;
  }
  for (const SheetPart& sheet : parts.sheets) {
    if (SameIgnoringCase(sheet.name, sheetName)) return &sheet;
  }
  return nullptr;
}

}  // namespace orvandel::store
