// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/StagedFolder.h"

#include <fstream>
#include <system_error>

#include "foundation/Errors.h"

namespace tarvisk {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, const std::string& reason) {
    throw InputError("Cannot write \"" + path.string() + "\": " + reason);
}

}  // namespace

StagedFolder::StagedFolder(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) ThrowWriteError(root_, ec.message());
}

std::filesystem::path StagedFolder::Reserve(const SafePath& path, WriteResult& result) {
    std::lock_guard lock(mutex_);
    const std::string key = path.Key();
    if (files_.count(key)) {
        result = WriteResult::AlreadyThere;
        return {};
    }
    if (folders_.count(key)) {
        result = WriteResult::Conflict;
        return {};
    }
    std::filesystem::path folder;  // below the root
    std::string folderKey;
    for (size_t i = 0; i + 1 < path.Steps.size(); ++i) {
        if (i > 0) folderKey += '/';
        folderKey += FoldedAscii(path.Steps[i]);
        if (files_.count(folderKey)) {
            result = WriteResult::Conflict;
            return {};
        }
        auto [it, created] = folders_.try_emplace(folderKey, folder / path.Steps[i]);
        folder = it->second;
        if (created) {
            std::error_code ec;
            std::filesystem::create_directory(root_ / folder, ec);
            if (ec) ThrowWriteError(root_ / folder, ec.message());
        }
    }
    files_.insert(key);
    result = WriteResult::Written;
    return root_ / folder / path.Steps.back();
}

StagedFolder::WriteResult StagedFolder::Write(const SafePath& path, std::string_view bytes) {
    WriteResult result;
    std::filesystem::path target = Reserve(path, result);
    if (result != WriteResult::Written) return result;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) ThrowWriteError(target, "the file cannot be written");
    return result;
}

StagedFolder::WriteResult StagedFolder::Copy(const std::filesystem::path& from, const SafePath& path) {
    WriteResult result;
    std::filesystem::path target = Reserve(path, result);
    if (result != WriteResult::Written) return result;
    std::error_code ec;
    std::filesystem::copy_file(from, target, ec);
    if (ec) ThrowWriteError(target, ec.message());
    return result;
}

}  // namespace tarvisk
