#pragma once
// A picture of a reference entry: the game's texture reference turned into the bitmap file that
// the converted data holds, and its place in an image list once shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/GamePath.h"
#include "refdata/ImageSink.h"

namespace tarvisk {

class TPictItem {
public:
    TPictItem() = default;
    explicit TPictItem(std::string reference) : file_{std::move(reference), GameRoot::None} {}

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
    int32_t ImageIndex() const noexcept { return imageIndex_; }
    bool InImageList() const noexcept { return imageIndex_ >= 0 && imageList_ != nullptr; }

private:
    GameFile file_;
    mutable int32_t imageIndex_ = -1;
    mutable ImageSink* imageList_ = nullptr;
    mutable bool unreadable_ = false;  // the list could not decode it; not tried again
};

}  // namespace tarvisk
