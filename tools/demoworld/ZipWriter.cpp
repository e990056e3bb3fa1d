// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/ZipWriter.h"

#include <stdexcept>
#include <system_error>

#include <zip.h>

#include "core/foundation/Platform.h"

namespace demoworld {

void ZipWriter::Add(std::string name, std::string bytes, std::time_t modified, bool stored) {
    entries_.push_back({std::move(name), std::move(bytes), modified, stored});
}

void ZipWriter::WriteTo(const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    int errorCode = 0;
    zip_t* archive = zip_open(tarvisk::Utf8FromPath(file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive) throw std::runtime_error("cannot create " + tarvisk::Utf8FromPath(file));
    auto fail = [&](const std::string& what) {
        std::string message = what + " in " + tarvisk::Utf8FromPath(file) + ": " + zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error(message);
    };
    for (const Entry& entry : entries_) {
        // The buffers stay alive until zip_close, which reads them.
        zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        if (!source) fail("cannot add " + entry.Name);
        zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail("cannot add " + entry.Name);
        }
        if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), entry.Modified, 0) != 0)
            fail("cannot date " + entry.Name);
        if (entry.Stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
            fail("cannot store " + entry.Name);
    }
    if (zip_close(archive) != 0) fail("cannot write");
}

}  // namespace demoworld
