// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/FolderSwap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef __linux__
#include <fcntl.h>
#endif

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Platform.h"

namespace tarvisk {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowSwapError(const fs::path& target, std::error_code reason) {
    throw InputError("Cannot put the new " + QuotedPath(target) + " in place: " + reason.message(),
                     FileDetail(ErrorKind::NotSwappedIn, target, reason));
}

// One step where the kernel offers it. False when it does not (the caller then goes the long way).
bool ExchangeInOneStep(const fs::path& incoming, const fs::path& target) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    if (::renameat2(AT_FDCWD, incoming.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return false;
    ThrowSwapError(target, LastSystemError());
#else
    (void)incoming;
    (void)target;
    return false;
#endif
}

}  // namespace

void SwapFolderIn(const fs::path& incoming, const fs::path& target) {
    std::error_code ec;
    const bool hasTarget = fs::exists(fs::symlink_status(target, ec));
    if (hasTarget && ExchangeInOneStep(incoming, target)) return;
    if (!hasTarget) {
        fs::rename(incoming, target, ec);
        if (ec) ThrowSwapError(target, ec);
        return;
    }
    fs::path aside = incoming;
    aside += ".old";
    fs::rename(target, aside, ec);
    if (ec) ThrowSwapError(target, ec);
    fs::rename(incoming, target, ec);
    if (ec) {
        std::error_code undo;
        fs::rename(aside, target, undo);
        ThrowSwapError(target, ec);
    }
    fs::rename(aside, incoming, ec);  // the old folder is left for the caller to remove
}

}  // namespace tarvisk
