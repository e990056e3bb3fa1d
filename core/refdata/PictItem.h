// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of a reference entry: the game's texture reference turned into the bitmap file that
// the converted data holds, and its place in an image list once shown.
//
// Threads: AddToImageList, ImageIndex and InImageList may be called from several threads at once;
// the picture is added under a lock (so the image list's AddImage may be called on any thread
// that asks for a picture, and must not ask the core for pictures itself), and once added its
// index is read without one. The set-up operations belong to the loading thread.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/foundation/GamePath.h"
#include "core/refdata/ImageSink.h"

namespace tarvisk {

class TPictItem {
public:
    TPictItem() = default;
    explicit TPictItem(std::string reference) : file_{std::move(reference), GameRoot::None} {}
    // Entries are built and copied while the data loads, before any thread reads them.
    TPictItem(const TPictItem& other);
    TPictItem& operator=(const TPictItem& other);

    // "/T/X.(Texture).xdb#xpointer(...)" -> "\T\X.(Texture).bmp"; a reference without "#" stays.
    void NormalizeReference();
    // The reference placed below the data folder.
    void AddDataFolder();
    void PrepareReference() {
        NormalizeReference();
        AddDataFolder();
    }
    // A bare file name (no folder part) is taken to be in the folder.
    void ResolveRelative(std::string_view folder);

    bool Exists() const;
    // The native path of the existing bitmap file; nothing when it does not exist.
    std::optional<std::filesystem::path> ResolvedFile() const;
    const GameFile& File() const noexcept { return file_; }
    std::string FileName() const { return file_.Display(); }

    // Adds the picture to the list at the size (its own size when width or height is below 1),
    // once: later calls return the stored index, whatever list they name. -1 when the file is
    // missing, when it is not a readable bitmap, or when there is no list.
    int32_t AddToImageList(ImageSink* list, int width, int height) const;
    int32_t ImageIndex() const noexcept { return imageIndex_.load(std::memory_order_acquire); }
    bool InImageList() const noexcept { return ImageIndex() >= 0; }

private:
    GameFile file_;
    // Set once, with the list it belongs to (written first); -1 until then.
    mutable std::atomic<int32_t> imageIndex_{-1};
    mutable ImageSink* imageList_ = nullptr;
    mutable bool unreadable_ = false;  // the list could not decode it; not tried again (under the lock)
};

}  // namespace tarvisk
