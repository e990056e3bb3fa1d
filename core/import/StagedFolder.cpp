// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/StagedFolder.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Platform.h"

namespace tarvisk {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, const std::string& reason, ErrorKind kind,
                                  std::error_code systemReason) {
    throw InputError("Cannot write " + QuotedPath(path) + ": " + reason, FileDetail(kind, path, systemReason));
}

bool NameTooLong(const std::error_code& ec) { return ec == std::errc::filename_too_long; }

}  // namespace

bool OutputBudget::Take(uint64_t bytes) noexcept {
    uint64_t left = left_.load(std::memory_order_relaxed);
    do {
        if (bytes > left) return false;
    } while (!left_.compare_exchange_weak(left, left - bytes, std::memory_order_relaxed));
    return true;
}

void OutputBudget::GiveBack(uint64_t bytes) noexcept { left_.fetch_add(bytes, std::memory_order_relaxed); }

StagedFolder::StagedFolder(std::filesystem::path root, OutputBudget& budget)
    : root_(std::move(root)), budget_(&budget) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) ThrowWriteError(root_, ec.message(), ErrorKind::FolderNotCreated, ec);
}

// Checked before anything is created, so that a name no file system takes is a skipped file
// rather than a failed import. The staged path is longer than the final one, so what fits here
// fits there.
bool StagedFolder::FitsTheSystem(const SafePath& path) const {
    std::filesystem::path full = root_;
    for (const std::string& step : path.Steps) {
        const std::filesystem::path name = PathFromUtf8(step);
        if (name.native().size() > kMaxNativeNameLength) return false;
        full /= name;
    }
    return full.native().size() <= kMaxNativePathLength;
}

std::filesystem::path StagedFolder::Reserve(const SafePath& path, uint64_t size, WriteResult& result) {
    if (!FitsTheSystem(path)) {
        result = WriteResult::NameTooLong;
        return {};
    }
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
    // Folders already made are checked before anything new is created or taken from the budget.
    std::string folderKey;
    for (size_t i = 0; i + 1 < path.Steps.size(); ++i) {
        if (i > 0) folderKey += '/';
        folderKey += FoldedAscii(path.Steps[i]);
        if (files_.count(folderKey)) {
            result = WriteResult::Conflict;
            return {};
        }
    }
    if (!budget_->Take(size)) {
        result = WriteResult::OverBudget;
        return {};
    }
    std::filesystem::path folder;  // below the root
    folderKey.clear();
    for (size_t i = 0; i + 1 < path.Steps.size(); ++i) {
        if (i > 0) folderKey += '/';
        folderKey += FoldedAscii(path.Steps[i]);
        auto [it, created] = folders_.try_emplace(folderKey, folder / PathFromUtf8(path.Steps[i]));
        folder = it->second;
        if (!created) continue;
        std::error_code ec;
        std::filesystem::create_directory(root_ / folder, ec);
        if (NameTooLong(ec)) {  // a file system that takes less than the system
            folders_.erase(folderKey);
            budget_->GiveBack(size);
            result = WriteResult::NameTooLong;
            return {};
        }
        if (ec) ThrowWriteError(root_ / folder, ec.message(), ErrorKind::FolderNotCreated, ec);
    }
    files_.insert(key);
    result = WriteResult::Written;
    return root_ / folder / PathFromUtf8(path.Steps.back());
}

void StagedFolder::Release(const SafePath& path, uint64_t size) {
    {
        std::lock_guard lock(mutex_);
        files_.erase(path.Key());
    }
    budget_->GiveBack(size);
}

StagedFolder::WriteResult StagedFolder::Write(const SafePath& path, std::string_view bytes) {
    WriteResult result;
    std::filesystem::path target = Reserve(path, bytes.size(), result);
    if (result != WriteResult::Written) return result;
    errno = 0;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out && errno == ENAMETOOLONG) {
        Release(path, bytes.size());
        return WriteResult::NameTooLong;
    }
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) ThrowWriteError(target, "the file cannot be written", ErrorKind::FileNotWritten, LastSystemError());
    return result;
}

StagedFolder::WriteResult StagedFolder::Copy(const std::filesystem::path& from, const SafePath& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(from, ec);
    WriteResult result;
    const uint64_t reserved = ec ? 0 : size;
    std::filesystem::path target = Reserve(path, reserved, result);
    if (result != WriteResult::Written) return result;
    std::filesystem::copy_file(from, target, ec);
    if (NameTooLong(ec)) {
        Release(path, reserved);
        return WriteResult::NameTooLong;
    }
    if (ec) ThrowWriteError(target, ec.message(), ErrorKind::FileNotWritten, ec);
    return result;
}

}  // namespace tarvisk
