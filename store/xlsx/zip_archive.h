// Reading and rewriting zip packages held in memory. Entries that are not replaced are copied
// with their compressed data untouched, so a rewrite changes only what it was asked to change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace orvandel::store {

// Entries larger than this once inflated are refused, so a crafted package cannot exhaust memory.
constexpr std::size_t maxEntryBytes = 256u << 20;

// Room for an entry's bytes as it inflates (see ZipReader::ReadGrowing).
class InflatingBytes {
 public:
  std::string_view View() const { return {bytes_.get(), size_}; }
  std::size_t Size() const { return size_; }
  void Release() {
    bytes_.reset();
    size_ = 0;
  }

 private:
  friend class ZipReader;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

class ZipReader {
 public:
  // The bytes must outlive the reader.
  explicit ZipReader(std::string_view bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool IsOpen() const { return archive_ != nullptr; }
  // Entry names are matched ignoring letter case, as package part names are.
  bool Has(std::string_view name) const;
  // Empty when the entry is missing, damaged or, with tooLarge set, larger than maxEntryBytes
  // (refused before anything inflates when the package states a larger size). With `each`
  // given, every piece is shown to it as it inflates; false from it stops the reading, which then
  // gives nothing.
  std::optional<std::string> Read(
      std::string_view name, bool* tooLarge = nullptr,
      const std::function<bool(std::string_view)>& each = nullptr) const;
  // The entry inflated piece by piece, each piece shown to `each` and then let go, so that the
  // whole never occupies memory; false from `each` stops the reading. False when the entry is
  // missing, damaged or larger than maxEntryBytes, or when `each` stopped it.
  bool ReadInPieces(std::string_view name, const std::function<bool(std::string_view)>& each) const;
  // The size the package states for an entry once inflated; none when it states none.
  std::optional<std::uint64_t> InflatedSize(std::string_view name) const;
  // The entry inflated into `out`, which is given room once for the size the package states for
  // it and never moves: each time about `piece` more bytes are there, grown(n) is called, the
  // first n bytes being final, so that other threads may read them while the rest inflates;
  // false from it stops the inflating. The room is not written before its bytes come, so only
  // what has inflated occupies memory. False when the entry is missing, damaged, of no stated
  // size, larger than maxEntryBytes or not of its stated size, or when grown stopped it; Read
  // then tells which.
  bool ReadGrowing(std::string_view name, InflatingBytes& out, std::size_t piece,
                   const std::function<bool(std::size_t)>& grown) const;
  // The stored name of an entry matched ignoring case, or empty.
  std::string StoredName(std::string_view name) const;
  // The compressed bytes of a deflated entry as they stand in the package; empty when the entry
  // is missing, damaged, not deflated or larger than maxEntryBytes.
  std::optional<std::string> ReadDeflated(std::string_view name) const;

 private:
  zip* archive_ = nullptr;
};

// An entry's data deflated already: its raw deflate stream, and the CRC-32 and size of what it
// inflates to.
struct DeflatedEntry {
  std::string stream;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
};

// A copy of the package with the given entries replaced or added (deflated here, or as deflated
// already) and the removed ones left out; every other entry keeps its bytes. Empty when the
// package cannot be read or written.
std::optional<std::string> RewriteZip(std::string_view bytes,
                                      const std::map<std::string, std::string>& replaced,
                                      const std::vector<std::string>& removed = {},
                                      const std::map<std::string, DeflatedEntry>& deflated = {});

// A new package holding the entries in the order given.
std::optional<std::string> CreateZip(
    const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace orvandel::store
