#include "store/xlsx/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "store/ascii_case.h"

namespace orvandel::store {

namespace {

struct SourceDeleter {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceDeleter>;

// The bytes a buffer source holds after an archive over it was closed.
std::optional<std::string> DrainSource(zip_source_t* source) {
  if (zip_source_open(source) < 0) return std::nullopt;
  std::string out;
  char chunk[65536];
  for (;;) {
    zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
    if (n < 0) {
      zip_source_close(source);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
  }
  zip_source_close(source);
  return out;
}

// Deletes the entry a name matches ignoring case and gives the name to add it under again: its
// stored spelling, or the name itself for a new entry. Empty on failure.
std::string TakeName(zip_t* archive, const std::string& name) {
  zip_int64_t old = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
  if (old < 0) return name;
  const char* oldName = zip_get_name(archive, static_cast<zip_uint64_t>(old), 0);
  if (oldName == nullptr) return {};
  std::string stored = oldName;
  if (zip_delete(archive, static_cast<zip_uint64_t>(old)) < 0) return {};
  return stored;
}

bool AddSource(zip_t* archive, const std::string& name, zip_source_t* source, bool compress) {
  if (source == nullptr) return false;
  zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  // Level 1 keeps the rewrite of a large sheet fast; it still shrinks sheet XML about sixfold.
  return !compress || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                               ZIP_CM_DEFLATE, 1) == 0;
}

// Adds or replaces one entry; the data must stay alive until the archive is closed. A replaced
// entry is deleted and added anew: libzip drops the compression level of an entry replaced in
// place, and its default deflate level takes far longer on a large sheet.
bool PutEntry(zip_t* archive, const std::string& name, const std::string& data) {
  std::string stored = TakeName(archive, name);
  return !stored.empty() &&
         AddSource(archive, stored, zip_source_buffer(archive, data.data(), data.size(), 0), true);
}

// A source handing libzip an entry's deflate stream as it is: its stat names the method, the CRC
// and both sizes, so the writer copies the bytes without inflating or deflating them.
struct DeflatedReader {
  const DeflatedEntry* entry = nullptr;
  std::size_t at = 0;
};

zip_int64_t ReadDeflatedSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* reader = static_cast<DeflatedReader*>(state);
  const std::string& stream = reader->entry->stream;
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      reader->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      std::size_t n =
          std::min<std::size_t>(static_cast<std::size_t>(len), stream.size() - reader->at);
      std::memcpy(data, stream.data() + reader->at, n);
      reader->at += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) return -1;
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_ENCRYPTION_METHOD;
      stat->size = reader->entry->size;
      stat->comp_size = stream.size();
      stat->crc = reader->entry->crc;
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->encryption_method = ZIP_EM_NONE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      if (len < 2 * sizeof(int)) return -1;
      static_cast<int*>(data)[0] = ZIP_ER_INTERNAL;
      static_cast<int*>(data)[1] = 0;
      return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
      delete reader;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

// Adds or replaces one entry with data deflated already; the entry must stay alive until the
// archive is closed.
bool PutDeflatedEntry(zip_t* archive, const std::string& name, const DeflatedEntry& entry) {
  std::string stored = TakeName(archive, name);
  if (stored.empty()) return false;
  auto* reader = new DeflatedReader{&entry, 0};
  zip_source_t* source = zip_source_function(archive, ReadDeflatedSource, reader);
  if (source == nullptr) {
    delete reader;
    return false;
  }
  return AddSource(archive, stored, source, false);
}

// Whether two entries share a name ignoring case. Parts are found by name, so in such a package
// which entry is the sheet depends on the reader, and a save would replace one of them and leave
// the other to be read as the sheet next time: the package is no workbook.
bool NamesAnEntryTwice(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    names.push_back(std::move(folded));
  }
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

}  // namespace

ZipReader::ZipReader(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) zip_source_free(source);
  }
  zip_error_fini(&error);
  if (archive_ != nullptr && NamesAnEntryTwice(archive_)) {
    zip_discard(archive_);
    archive_ = nullptr;
  }
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipReader::Has(std::string_view name) const {
  return !StoredName(name).empty();
}

std::string ZipReader::StoredName(std::string_view name) const {
  if (archive_ == nullptr) return {};
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return {};
  const char* stored = zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0);
  return stored != nullptr ? std::string(stored) : std::string();
}

std::optional<std::string> ZipReader::Read(
    std::string_view name, bool* tooLarge,
    const std::function<bool(std::string_view)>& each) const {
  if (tooLarge != nullptr) *tooLarge = false;
  if (archive_ == nullptr) return std::nullopt;
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  std::string out;
  zip_stat_t stat;
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0) {
    if (stat.size > maxEntryBytes) {
      if (tooLarge != nullptr) *tooLarge = true;
      return std::nullopt;
    }
    out.reserve(static_cast<std::size_t>(stat.size));
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return std::nullopt;
  char chunk[65536];
  bool ok = true;
  for (;;) {
    zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > maxEntryBytes) {
      if (tooLarge != nullptr) *tooLarge = true;
      ok = false;
      break;
    }
    out.append(chunk, static_cast<std::size_t>(n));
    if (each && !each(std::string_view(chunk, static_cast<std::size_t>(n)))) {
      ok = false;
      break;
    }
  }
  zip_fclose(file);
  if (!ok) return std::nullopt;
  return out;
}

bool ZipReader::ReadInPieces(std::string_view name,
                             const std::function<bool(std::string_view)>& each) const {
  if (archive_ == nullptr) return false;
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return false;
  zip_stat_t stat;
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > maxEntryBytes)
    return false;
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return false;
  std::vector<char> chunk(256u << 10);
  std::size_t total = 0;
  bool ok = true;
  for (;;) {
    zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    total += static_cast<std::size_t>(n);
    if (total > maxEntryBytes ||
        !each(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) {
      ok = false;
      break;
    }
  }
  zip_fclose(file);
  return ok;
}

std::optional<std::uint64_t> ZipReader::InflatedSize(std::string_view name) const {
  if (archive_ == nullptr) return std::nullopt;
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0)
    return std::nullopt;
  return stat.size;
}

bool ZipReader::ReadGrowing(std::string_view name, InflatingBytes& out, std::size_t piece,
                            const std::function<bool(std::size_t)>& grown) const {
  if (archive_ == nullptr) return false;
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > maxEntryBytes)
    return false;
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) return false;
  // Room taken and not written: the system gives its pages as the bytes come.
  out.size_ = static_cast<std::size_t>(stat.size);
  out.bytes_.reset(new char[out.size_]);
  std::size_t done = 0;
  std::size_t told = 0;
  bool ok = true;
  while (done < out.size_) {
    const std::size_t want = std::min<std::size_t>({out.size_ - done, piece, 65536});
    const zip_int64_t n = zip_fread(file, out.bytes_.get() + done, want);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
    if (done - told >= piece && done < out.size_ && !grown(told = done)) {
      ok = false;
      break;
    }
  }
  // Nothing may follow the stated size, and the end of the data checks its CRC.
  char extra = 0;
  ok = ok && zip_fread(file, &extra, 1) == 0;
  zip_fclose(file);
  return ok;
}

std::optional<std::string> ZipReader::ReadDeflated(std::string_view name) const {
  if (archive_ == nullptr) return std::nullopt;
  std::string key(name);
  zip_int64_t index = zip_name_locate(archive_, key.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  const zip_uint64_t needed =
      ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (stat.valid & needed) != needed || stat.comp_method != ZIP_CM_DEFLATE ||
      stat.encryption_method != ZIP_EM_NONE || stat.comp_size > maxEntryBytes)
    return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
  if (file == nullptr) return std::nullopt;
  std::string out(static_cast<std::size_t>(stat.comp_size), '\0');
  std::size_t at = 0;
  while (at < out.size()) {
    zip_int64_t n = zip_fread(file, out.data() + at, out.size() - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  zip_fclose(file);
  if (at != out.size()) return std::nullopt;
  return out;
}

namespace {

// Opens an archive over the buffer source, puts the entries, closes it and returns the bytes the
// source then holds.
template <typename Entries>
std::optional<std::string> WriteInto(zip_source_t* source, int openFlags, const Entries& entries,
                                     const std::vector<std::string>& removed = {},
                                     const std::map<std::string, DeflatedEntry>& deflated = {}) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(source, openFlags, &error);
  zip_error_fini(&error);
  if (archive == nullptr) return std::nullopt;
  zip_source_keep(source);
  for (const std::string& name : removed) {
    zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
    if (index >= 0 && zip_delete(archive, static_cast<zip_uint64_t>(index)) < 0) {
      zip_discard(archive);
      return std::nullopt;
    }
  }
  for (const auto& [name, data] : entries) {
    if (!PutEntry(archive, name, data)) {
      zip_discard(archive);
      return std::nullopt;
    }
  }
  for (const auto& [name, entry] : deflated) {
    if (!PutDeflatedEntry(archive, name, entry)) {
      zip_discard(archive);
      return std::nullopt;
    }
  }
  if (zip_close(archive) < 0) {
    zip_discard(archive);
    return std::nullopt;
  }
  return DrainSource(source);
}

}  // namespace

std::optional<std::string> RewriteZip(std::string_view bytes,
                                      const std::map<std::string, std::string>& replaced,
                                      const std::vector<std::string>& removed,
                                      const std::map<std::string, DeflatedEntry>& deflated) {
  // The writer may keep the unchanged head of the package by sharing the source's buffer and
  // later frees it with free(), so the source gets a malloc'ed copy that it owns.
  void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
  if (copy == nullptr) return std::nullopt;
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr source(zip_source_buffer_create(copy, bytes.size(), 1, &error));
  zip_error_fini(&error);
  if (!source) {
    std::free(copy);
    return std::nullopt;
  }
  return WriteInto(source.get(), 0, replaced, removed, deflated);
}

std::optional<std::string> CreateZip(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr source(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!source) return std::nullopt;
  return WriteInto(source.get(), ZIP_TRUNCATE, entries);
}

}  // namespace orvandel::store
