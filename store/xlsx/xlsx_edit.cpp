#include "store/xlsx/xlsx_internal.h"

#include <algorithm>
#include <unordered_set>

#include "store/ascii_case.h"
#include "store/xlsx/sheet_segments.h"
#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

pugi::xml_node RowNode(pugi::xml_node sheetData, std::map<int, pugi::xml_node>& rows, int number,
                       const std::string& prefix) {
  auto it = rows.lower_bound(number);
  if (it != rows.end() && it->first == number) return it->second;
  pugi::xml_node row = it == rows.end()
                           ? sheetData.append_child((prefix + "row").c_str())
                           : sheetData.insert_child_before((prefix + "row").c_str(), it->second);
  row.append_attribute("r").set_value(number);
  rows.emplace(number, row);
  return row;
}

pugi::xml_node CellNode(pugi::xml_node row, int rowNumber, int column, const std::string& prefix) {
  pugi::xml_node found;
  pugi::xml_node after;
  ForEachCell(row, rowNumber, [&](pugi::xml_node c, int number) {
    if (number == column && !found) found = c;
    if (number > column && !after) after = c;
  });
  if (found) return found;
  return NewCell(row, after, rowNumber, column, prefix);
}

// Before the cell at column is removed: a following cell that has no reference of its own takes
// its column from its place after this one, so it is given its reference to stay where it is.
void KeepNextCellInPlace(pugi::xml_node c, int rowNumber, int column) {
  for (pugi::xml_node next = c.next_sibling(); next; next = next.next_sibling()) {
    if (next.type() != pugi::node_element || Local(next.name()) != "c") continue;
    if (!next.attribute("r"))
      next.prepend_attribute("r").set_value(Reference(column + 1, rowNumber).c_str());
    return;
  }
}

void SetCellValue(pugi::xml_node c, const Cell& value, SharedStringsEditor* shared,
                  const std::string& prefix) {
  while (pugi::xml_node child = c.first_child()) c.remove_child(child);
  c.remove_attribute("t");
  switch (value.kind) {
    case Cell::Kind::Empty:
      break;
    case Cell::Kind::Number:
      c.append_child((prefix + "v").c_str()).text().set(FileNumberText(value.number).c_str());
      break;
    case Cell::Kind::Text:
      if (shared != nullptr) {
        c.append_attribute("t").set_value("s");
        c.append_child((prefix + "v").c_str()).text().set(shared->IndexOf(value.text));
      } else {
        c.append_attribute("t").set_value("inlineStr");
        pugi::xml_node t =
            c.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
        t.append_attribute("xml:space").set_value("preserve");
        t.text().set(EncodeXmlText(value.text).c_str());
      }
      break;
  }
}

// The order in which a spreadsheet program last calculated the formulas is a cache it rebuilds
// when missing; one that still names a cell whose formula gave way to a value makes the program
// report the workbook as damaged. So it is left out, with its relationship and content type.
void DropCalcChain(const ZipReader& zip, const PackageParts& parts,
                   std::map<std::string, std::string>& replaced,
                   std::vector<std::string>& removed) {
  auto removeChildren = [](pugi::xml_node parent, auto&& matches) {
    for (pugi::xml_node node = parent.first_child(); node;) {
      pugi::xml_node next = node.next_sibling();
      if (node.type() == pugi::node_element && matches(node)) parent.remove_child(node);
      node = next;
    }
  };
  const std::string relsPart = RelsPartOf(parts.workbook);
  pugi::xml_document rels;
  if (!LoadXml(zip, relsPart, rels)) return;
  removeChildren(RootElement(rels), [](pugi::xml_node rel) {
    return Local(rel.name()) == "Relationship" &&
           EndsWith(rel.attribute("Type").value(), "/calcChain");
  });
  replaced[zip.StoredName(relsPart)] = Serialize(rels);
  pugi::xml_document types;
  if (LoadXml(zip, "[Content_Types].xml", types)) {
    const std::string partName = "/" + parts.calcChain;
    removeChildren(RootElement(types), [&](pugi::xml_node type) {
      return Local(type.name()) == "Override" &&
             SameIgnoringCase(type.attribute("PartName").value(), partName);
    });
    replaced[zip.StoredName("[Content_Types].xml")] = Serialize(types);
  }
  removed.push_back(zip.StoredName(parts.calcChain));
}

// The sheet's new XML in segments. The segments held lend their compressed bytes only when they
// are exactly the entry as it stands in the package, whose text was read as `before`: a version
// saved by another program, or one they were not made for, is deflated whole.
std::optional<SheetSegments> Resegment(const ZipReader& zip, const std::string& part,
                                       std::string_view xml, std::string_view prefix,
                                       const SheetSegments& held, std::string_view before) {
  bool lends = false;
  if (held.part == part && held.xmlSize == before.size()) {
    std::optional<std::string> stream = zip.ReadDeflated(part);
    lends = stream && held.StreamIs(*stream);
  }
  std::optional<SheetSegments> out =
      DeflateSegments(xml, prefix, lends ? &held : nullptr, lends ? before : std::string_view());
  if (out) out->part = part;
  return out;
}

// Appends to the header row a column for every edited name the header lacks. Each new header cell
// follows the last cell of the row and takes its style, so the row reads on as the engineer laid
// it out; the name's "#" is the period it stands for.
void AppendMissingColumns(pugi::xml_node sheetData, std::map<int, pugi::xml_node>& rows,
                          Header& header, const std::vector<CellEdit>& edits,
                          SharedStringsEditor* shared, const std::string& prefix,
                          std::vector<std::string>& added, std::vector<std::string>& notAdded) {
  if (header.row == 0) return;
  pugi::xml_node row = RowNode(sheetData, rows, header.row, prefix);
  int last = 0;
  pugi::xml_node lastCell;
  ForEachCell(row, header.row, [&](pugi::xml_node c, int column) {
    if (column > last) {
      last = column;
      lastCell = c;
    }
  });
  for (const CellEdit& edit : edits) {
    if (IndexOfName(header.names, edit.column) >= 0 || IndexOfName(notAdded, edit.column) >= 0)
      continue;
    if (last >= maxColumn) {
      notAdded.push_back(edit.column);
      continue;
    }
    ++last;
    std::string title = edit.column;
    for (char& ch : title)
      if (ch == '#') ch = '.';
    SetCell(row, header.row, last, Cell::Text(title), shared, prefix);
    pugi::xml_node c = CellNode(row, header.row, last, prefix);
    if (pugi::xml_attribute style = lastCell.attribute("s"))
      c.append_attribute("s").set_value(style.value());
    lastCell = c;
    AddHeaderCell(header, last, Cell::Text(title));
    added.push_back(edit.column);
  }
}

// Whether an edit names a column the header held lacks.
bool NamesAMissingColumn(const std::vector<CellEdit>& edits,
                         const std::vector<std::string>& names) {
  std::unordered_set<std::string_view> seen;  // a batch names the same few columns on every row
  return std::any_of(edits.begin(), edits.end(), [&](const CellEdit& e) {
    return seen.insert(e.column).second && IndexOfName(names, e.column) < 0;
  });
}

}  // namespace

pugi::xml_node NewCell(pugi::xml_node row, pugi::xml_node before, int rowNumber, int column,
                       const std::string& prefix) {
  pugi::xml_node c = before ? row.insert_child_before((prefix + "c").c_str(), before)
                            : row.append_child((prefix + "c").c_str());
  c.append_attribute("r").set_value(Reference(column, rowNumber).c_str());
  return c;
}

// Sets one cell of a row to the value; true when a formula in it gave way to the value.
bool SetCell(pugi::xml_node row, int rowNumber, int column, const Cell& value,
             SharedStringsEditor* shared, const std::string& prefix) {
  return SetCellElement(row, CellNode(row, rowNumber, column, prefix), rowNumber, column, value,
                        shared, prefix);
}

bool SetCellElement(pugi::xml_node row, pugi::xml_node c, int rowNumber, int column,
                    const Cell& value, SharedStringsEditor* shared, const std::string& prefix,
                    bool* removed) {
  if (removed != nullptr) *removed = false;
  const bool formula = static_cast<bool>(Child(c, "f"));
  SetCellValue(c, value, shared, prefix);
  // An emptied cell without a style of its own is dropped, as a spreadsheet program does.
  if (value.kind == Cell::Kind::Empty && !c.attribute("s")) {
    KeepNextCellInPlace(c, rowNumber, column);
    row.remove_child(c);
    if (removed != nullptr) *removed = true;
  }
  return formula;
}

XlsxStatus EditXlsxSheet(std::string_view package, std::string_view sheetName,
                         const std::vector<CellEdit>& edits, std::string& edited,
                         WrittenSheet* written, std::vector<std::string>* added,
                         std::vector<std::string>* notAdded, bool clearRecords) {
  ZipReader zip(package);
  // A column to append changes the header row, which the rows held alone never do.
  const bool mayAppend = added != nullptr && (written == nullptr || !written->Describes(package) ||
                                              NamesAMissingColumn(edits, written->names));
  if (written != nullptr && !mayAppend && !clearRecords &&
      EditWrittenRows(zip, package, sheetName, edits, *written, edited))
    return XlsxStatus::Ok;
  OpenSheet open;
  XlsxStatus status = LoadSheet(zip, sheetName, open, written != nullptr);
  if (status != XlsxStatus::Ok) return status;
  Header header = FindHeader(open.sheetData, open.shared);

  SharedStringsEditor shared;
  bool useShared = shared.Load(zip, open.parts.sharedStrings);
  std::string prefix = Prefix(open.sheetData.name());
  std::map<int, pugi::xml_node> rows;
  ForEachRow(open.sheetData, [&](pugi::xml_node row, int number) { rows.emplace(number, row); });
  bool formulaReplaced = false;
  // A removed formula leaves the cached order of calculation naming it, as one replaced does.
  if (clearRecords && header.row > 0) {
    for (auto it = rows.upper_bound(header.row); it != rows.end();) {
      ForEachCell(it->second, it->first, [&](pugi::xml_node c, int) {
        if (Child(c, "f")) formulaReplaced = true;
      });
      open.sheetData.remove_child(it->second);
      it = rows.erase(it);
    }
  }
  std::vector<std::string> ignored;
  if (added != nullptr)
    AppendMissingColumns(open.sheetData, rows, header, edits, useShared ? &shared : nullptr, prefix,
                         *added, notAdded != nullptr ? *notAdded : ignored);
  bool changed = false;

  for (const CellEdit& edit : edits) {
    int index = IndexOfName(header.names, edit.column);
    if (index < 0 || header.row == 0 || edit.record < 0) continue;
    int rowNumber = header.row + 1 + edit.record;
    if (rowNumber > maxRow) continue;
    int column = header.columns[static_cast<std::size_t>(index)];
    pugi::xml_node row = RowNode(open.sheetData, rows, rowNumber, prefix);
    if (SetCell(row, rowNumber, column, edit.value, useShared ? &shared : nullptr, prefix))
      formulaReplaced = true;
    changed = true;
  }

  std::map<std::string, std::string> replaced;
  std::map<std::string, DeflatedEntry> deflated;
  const std::string sheetPart = zip.StoredName(open.sheet->part);
  std::optional<SheetSegments> resegmented;
  std::string xml;
  if (written != nullptr) {
    xml = Serialize(open.doc);
    resegmented = Resegment(zip, sheetPart, xml, prefix, written->segments, open.text);
    if (!resegmented) return XlsxStatus::NotWorkbook;
    deflated[sheetPart] = {resegmented->Stream(), resegmented->crc, resegmented->xmlSize};
  } else {
    replaced[sheetPart] = Serialize(open.doc);
  }
  if (useShared && shared.Changed()) replaced[zip.StoredName(shared.Part())] = shared.Save();
  if (changed) AskFullCalculation(zip, open.parts, replaced);
  std::vector<std::string> removed;
  if (formulaReplaced && !open.parts.calcChain.empty() && zip.Has(open.parts.calcChain))
    DropCalcChain(zip, open.parts, replaced, removed);
  std::optional<std::string> out = RewriteZip(package, replaced, removed, deflated);
  if (!out) return XlsxStatus::NotWorkbook;
  edited = std::move(*out);
  if (written != nullptr) {
    // The header as the edit leaves it: the edits name records, never the header's row.
    *written = WrittenSheet{};
    written->segments = std::move(*resegmented);
    written->prefix = prefix;
    written->rowsHeld = RowsHeld(xml, prefix);
    written->headerRow = header.row;
    written->names = header.names;
    written->columns = header.columns;
    written->package = std::make_shared<const std::string>(edited);
  }
  return XlsxStatus::Ok;
}

}  // namespace orvandel::store
