#include "store/legacy/ole2.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "store/ascii_case.h"
#include "store/legacy/little_endian.h"

namespace orvandel::store {

namespace {

constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSector = 0xFFFFFFFF;
constexpr std::uint32_t maxRegularSector = 0xFFFFFFFA;
constexpr unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

class CompoundFile {
 public:
  explicit CompoundFile(std::string_view file) : file_(file) {}

  bool Load() {
    if (file_.size() < 512 || std::memcmp(file_.data(), signature, 8) != 0) return false;
    unsigned shift = U16(file_, 0x1E);
    unsigned miniShift = U16(file_, 0x20);
    if (shift != 9 && shift != 12) return false;
    if (miniShift != 6) return false;
    sectorSize_ = std::size_t{1} << shift;
    miniSectorSize_ = std::size_t{1} << miniShift;
    if (file_.size() <= sectorSize_) return false;
    // Some writers leave the last sector short; it reads as if padded with zeros.
    if ((file_.size() - sectorSize_) % sectorSize_ != 0) {
      padded_.assign(file_);
      padded_.resize(file_.size() + sectorSize_ - (file_.size() - sectorSize_) % sectorSize_, '\0');
      file_ = padded_;
    }
    sectorCount_ = (file_.size() - sectorSize_) / sectorSize_;
    const std::uint32_t fatSectors = U32(file_, 0x2C);
    const std::uint32_t firstDirectory = U32(file_, 0x30);
    miniCutoff_ = U32(file_, 0x38);
    const std::uint32_t firstMiniFat = U32(file_, 0x3C);
    const std::uint32_t miniFatSectors = U32(file_, 0x40);
    std::uint32_t difat = U32(file_, 0x44);
    const std::uint32_t difatSectors = U32(file_, 0x48);
    if (fatSectors > sectorCount_ || difatSectors > sectorCount_ || miniFatSectors > sectorCount_)
      return false;

    // The sectors holding the allocation table: 109 in the header, the rest in a DIFAT chain.
    std::vector<std::uint32_t> fatList;
    for (std::size_t i = 0; i < 109 && fatList.size() < fatSectors; ++i)
      fatList.push_back(U32(file_, 0x4C + 4 * i));
    const std::size_t perDifat = sectorSize_ / 4 - 1;
    for (std::uint32_t d = 0; d < difatSectors && fatList.size() < fatSectors; ++d) {
      const char* sector = Sector(difat);
      if (sector == nullptr) return false;
      std::string_view s(sector, sectorSize_);
      for (std::size_t i = 0; i < perDifat && fatList.size() < fatSectors; ++i)
        fatList.push_back(U32(s, 4 * i));
      difat = U32(s, 4 * perDifat);
    }
    if (fatList.size() != fatSectors) return false;
    fat_.reserve(fatList.size() * sectorSize_ / 4);
    for (std::uint32_t sectorNumber : fatList) {
      const char* sector = Sector(sectorNumber);
      if (sector == nullptr) return false;
      std::string_view s(sector, sectorSize_);
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(s, 4 * i));
    }

    std::optional<std::string> directory = Chain(firstDirectory, fat_, sectorSize_, nullptr);
    if (!directory) return false;
    directory_ = std::move(*directory);
    if (directory_.size() < 128) return false;

    if (miniFatSectors > 0 && firstMiniFat < maxRegularSector) {
      std::optional<std::string> miniFat = Chain(firstMiniFat, fat_, sectorSize_, nullptr);
      if (!miniFat) return false;
      for (std::size_t i = 0; i + 4 <= miniFat->size(); i += 4)
        miniFat_.push_back(U32(*miniFat, i));
    }
    // The root entry's stream is the mini stream holding every small stream.
    const std::uint32_t miniStart = U32(directory_, 0x74);
    const std::uint64_t miniSize = EntrySize(0);
    if (!miniFat_.empty() && miniStart < maxRegularSector) {
      std::optional<std::string> mini = Chain(miniStart, fat_, sectorSize_, nullptr);
      if (!mini) return false;
      if (mini->size() > miniSize) mini->resize(static_cast<std::size_t>(miniSize));
      miniStream_ = std::move(*mini);
    }
    return true;
  }

  // A stream of the root storage, found through the root's tree of children: an embedded object
  // keeps streams of its own, possibly of the same name, in a storage below the root. A file
  // whose tree does not lead to the name is searched entry by entry, as before.
  std::optional<std::string> Stream(std::string_view wanted) const {
    const std::size_t entries = directory_.size() / 128;
    std::vector<bool> seen(entries, false);
    std::vector<std::uint32_t> pending = {U32(directory_, 0x4C)};
    while (!pending.empty()) {
      const std::uint32_t entry = pending.back();
      pending.pop_back();
      if (entry >= entries || seen[entry]) continue;
      seen[entry] = true;
      const std::size_t at = std::size_t{entry} * 128;
      if (IsStreamNamed(at, wanted)) return StreamAt(at);
      pending.push_back(U32(directory_, at + 0x44));  // left sibling
      pending.push_back(U32(directory_, at + 0x48));  // right sibling
    }
    for (std::size_t at = 0; at + 128 <= directory_.size(); at += 128) {
      if (IsStreamNamed(at, wanted)) return StreamAt(at);
    }
    return std::nullopt;
  }

 private:
  bool IsStreamNamed(std::size_t at, std::string_view wanted) const {
    return directory_[at + 0x42] == 2 && NameIs(at, wanted);
  }

  std::optional<std::string> StreamAt(std::size_t at) const {
    const std::uint32_t start = U32(directory_, at + 0x74);
    const std::uint64_t size = EntrySize(at / 128);
    if (size > file_.size()) return std::nullopt;
    std::optional<std::string> data = size < miniCutoff_
                                          ? MiniChain(start, static_cast<std::size_t>(size))
                                          : Chain(start, fat_, sectorSize_, nullptr);
    if (!data || data->size() < size) return std::nullopt;
    data->resize(static_cast<std::size_t>(size));
    return data;
  }

  const char* Sector(std::uint32_t number) const {
    if (number >= maxRegularSector || number >= sectorCount_) return nullptr;
    std::size_t offset = (static_cast<std::size_t>(number) + 1) * sectorSize_;
    if (offset + sectorSize_ > file_.size()) return nullptr;
    return file_.data() + offset;
  }

  std::uint64_t EntrySize(std::size_t entry) const {
    std::size_t at = entry * 128;
    std::uint64_t size = U32(directory_, at + 0x78);
    // Files of 512-byte sectors keep only 32 bits of size; the high word may hold garbage.
    if (sectorSize_ == 4096) size |= static_cast<std::uint64_t>(U32(directory_, at + 0x7C)) << 32;
    return size;
  }

  bool NameIs(std::size_t at, std::string_view wanted) const {
    std::size_t bytes = U16(directory_, at + 0x40);
    if (bytes < 2 || bytes > 64 || bytes % 2 != 0) return false;
    std::size_t length = bytes / 2 - 1;  // without the terminating zero
    if (length != wanted.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
      std::uint16_t c = U16(directory_, at + 2 * i);
      if (c > 0x7F || FoldAscii(static_cast<char>(c)) != FoldAscii(wanted[i])) return false;
    }
    return true;
  }

  // The sectors of a chain joined; every link is checked and a chain may visit each sector once.
  std::optional<std::string> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                   std::size_t size, const std::string* source) const {
    std::string out;
    std::uint32_t current = start;
    std::size_t steps = 0;
    // A chain longer than the sectors there are to visit runs in a loop.
    const std::size_t sectors =
        std::min(table.size(), source == nullptr ? sectorCount_ : source->size() / size);
    while (current != endOfChain) {
      if (current >= table.size() || ++steps > sectors) return std::nullopt;
      if (source == nullptr) {
        const char* sector = Sector(current);
        if (sector == nullptr) return std::nullopt;
        out.append(sector, size);
      } else {
        std::size_t offset = static_cast<std::size_t>(current) * size;
        if (offset + size > source->size()) return std::nullopt;
        out.append(*source, offset, size);
      }
      current = table[current];
      if (current == freeSector) return std::nullopt;
    }
    return out;
  }

  std::optional<std::string> MiniChain(std::uint32_t start, std::size_t size) const {
    if (size == 0) return std::string();
    return Chain(start, miniFat_, miniSectorSize_, &miniStream_);
  }

  std::string_view file_;
  std::string padded_;
  std::size_t sectorSize_ = 512;
  std::size_t miniSectorSize_ = 64;
  std::size_t sectorCount_ = 0;
  std::uint32_t miniCutoff_ = 4096;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::string directory_;
  std::string miniStream_;
};

}  // namespace

std::optional<std::string> ReadCompoundStream(std::string_view file,
                                              const std::vector<std::string_view>& names) {
  CompoundFile compound(file);
  if (!compound.Load()) return std::nullopt;
  for (std::string_view name : names) {
    if (std::optional<std::string> stream = compound.Stream(name)) return stream;
  }
  return std::nullopt;
}

}  // namespace orvandel::store
