#include "store/xlsx/xlsx_internal.h"

#include "store/xlsx/xml_text.h"

namespace orvandel::store {

// The shared strings; a part that cannot be read gives none, one beyond the bounds TooLarge.
XlsxStatus ReadSharedStrings(const ZipReader& zip, const std::string& part,
                             std::vector<std::string>& strings) {
  strings.clear();
  if (part.empty()) return XlsxStatus::Ok;
  pugi::xml_document doc;
  XlsxStatus status = LoadBoundedXml(zip, part, doc);
  if (status != XlsxStatus::Ok) return status == XlsxStatus::TooLarge ? status : XlsxStatus::Ok;
  for (pugi::xml_node item : RootElement(doc).children()) {
    if (Local(item.name()) == "si") strings.push_back(ItemText(item));
  }
  return XlsxStatus::Ok;
}

bool SharedStringsEditor::Load(const ZipReader& zip, const std::string& part) {
  part_ = part;
  if (part.empty() || !LoadXml(zip, part, doc_)) return false;
  root_ = RootElement(doc_);
  prefix_ = Prefix(root_.name());
  for (pugi::xml_node item : root_.children()) {
    if (Local(item.name()) != "si") continue;
    index_.emplace(ItemText(item), count_);
    ++count_;
  }
  return true;
}

int SharedStringsEditor::IndexOf(const std::string& given) {
  ++references_;
  // Keyed as the item reads back, so a text is never stored twice.
  const std::string text = ValidUtf8(given);
  auto it = index_.find(text);
  if (it != index_.end()) return it->second;
  pugi::xml_node t =
      root_.append_child((prefix_ + "si").c_str()).append_child((prefix_ + "t").c_str());
  t.append_attribute("xml:space").set_value("preserve");
  t.text().set(EncodeXmlText(text).c_str());
  index_.emplace(text, count_);
  changed_ = true;
  return count_++;
}

std::string SharedStringsEditor::Save() {
  pugi::xml_attribute unique = root_.attribute("uniqueCount");
  if (unique) unique.set_value(count_);
  pugi::xml_attribute total = root_.attribute("count");
  if (total) total.set_value(total.as_llong() + references_);
  return Serialize(doc_);
}

}  // namespace orvandel::store
