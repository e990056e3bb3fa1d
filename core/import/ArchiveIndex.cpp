// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/ArchiveIndex.h"

#include <algorithm>
#include <fstream>

#include <zip.h>

#include "core/foundation/Platform.h"

namespace tarvisk {

struct ArchiveIndex::Archive {
    std::filesystem::path File;
    zip_t* Handle = nullptr;
    ~Archive() {
        if (Handle) zip_discard(Handle);  // opened read-only: nothing to write back
    }
};

namespace {

bool BeginsWithLocalHeader(const std::filesystem::path& file) {
    char signature[4] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(signature, sizeof signature) && std::string_view(signature, 4) == std::string_view("PK\x03\x04", 4);
}

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Why the archive cannot be opened. A file that begins as a zip archive but whose directory
// (at its end) is missing was cut short: libzip calls it "not a zip archive", which misleads.
std::string OpenErrorText(const std::filesystem::path& file, int code) {
    if (code == ZIP_ER_NOZIP && BeginsWithLocalHeader(file))
        return "the archive is truncated: its directory at the end is missing";
    return ZipErrorText(code);
}

bool IsFolderEntry(std::string_view name) { return !name.empty() && (name.back() == '/' || name.back() == '\\'); }

}  // namespace

ArchiveIndex::ArchiveIndex() = default;
ArchiveIndex::~ArchiveIndex() = default;

bool ArchiveIndex::Add(const std::filesystem::path& file, std::vector<ImportSkip>& skips) {
    const std::string archiveName = Utf8FromPath(file.filename());
    int errorCode = 0;
    // libzip takes a file name in UTF-8 on Windows too (it opens the file with the wide API).
    zip_t* handle = zip_open(Utf8FromPath(file).c_str(), ZIP_RDONLY, &errorCode);
    if (!handle) {
        skips.push_back({SkipKind::DamagedArchive, archiveName, OpenErrorText(file, errorCode)});
        return false;
    }
    auto archive = std::make_unique<Archive>();
    archive->File = file;
    archive->Handle = handle;
    const auto position = static_cast<uint32_t>(archives_.size());

    const zip_int64_t count = zip_get_num_entries(handle, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(handle, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            skips.push_back({SkipKind::UnreadableFile, archiveName + ": entry " + std::to_string(i),
                             zip_error_strerror(zip_get_error(handle))});
            continue;
        }
        std::string_view name = stat.name;
        if (IsFolderEntry(name)) continue;
        SafePath path = EntryPath(name);
        if (!path.Usable()) {
            skips.push_back({SkipKind::UnsafePath, archiveName + ": " + std::string(name), path.Problem});
            continue;
        }
        ArchiveEntry entry{position, static_cast<uint64_t>(i),
                           (stat.valid & ZIP_STAT_MTIME) ? static_cast<int64_t>(stat.mtime) : 0,
                           (stat.valid & ZIP_STAT_SIZE) ? static_cast<uint64_t>(stat.size) : 0, path.Joined()};
        auto [it, inserted] = entries_.try_emplace(path.Key(), entry);
        if (!inserted) {
            ++replaced_;
            if (entry.Time >= it->second.Time) it->second = std::move(entry);
        }
    }
    archives_.push_back(std::move(archive));
    return true;
}

const ArchiveEntry* ArchiveIndex::Find(const SafePath& path) const {
    if (!path.Usable()) return nullptr;
    auto it = entries_.find(path.Key());
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const ArchiveEntry*> ArchiveIndex::WithFileName(std::string_view name) const {
    const std::string folded = FoldedAscii(name);
    std::vector<const ArchiveEntry*> found;
    for (const auto& [key, entry] : entries_) {
        size_t slash = key.rfind('/');
        if (std::string_view(key).substr(slash == std::string::npos ? 0 : slash + 1) == folded) found.push_back(&entry);
    }
    std::sort(found.begin(), found.end(),
              [](const ArchiveEntry* a, const ArchiveEntry* b) { return a->Path < b->Path; });
    return found;
}

std::optional<std::string> ArchiveIndex::Read(const ArchiveEntry& entry, std::string& problem) const {
    if (entry.Size > kMaxEntryBytes) {
        problem = "larger than " + std::to_string(kMaxEntryBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    zip_t* handle = archives_.at(entry.Archive)->Handle;
    zip_file_t* file = zip_fopen_index(handle, entry.Index, 0);
    if (!file) {
        problem = zip_error_strerror(zip_get_error(handle));
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(entry.Size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Reading on to the end lets the library check the data against its checksum.
    char extra;
    zip_int64_t tail = done == bytes.size() ? zip_fread(file, &extra, 1) : -1;
    if (done != bytes.size() || tail != 0) {
        zip_error_t* error = zip_file_get_error(file);
        problem = zip_error_code_zip(error) != ZIP_ER_OK ? zip_error_strerror(error)
                                                         : "the data is shorter or longer than the archive says";
        zip_fclose(file);
        return std::nullopt;
    }
    zip_fclose(file);
    return bytes;
}

std::string ArchiveIndex::ArchiveName(uint32_t archive) const {
    return Utf8FromPath(archives_.at(archive)->File.filename());
}

std::string ArchiveIndex::Describe(const ArchiveEntry& entry) const {
    return ArchiveName(entry.Archive) + ": " + entry.Path;
}

}  // namespace tarvisk
