// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/PictItem.h"

#include <algorithm>
#include <mutex>

namespace tarvisk {

void TPictItem::NormalizeReference() {
    std::string& name = file_.Reference;
    size_t mark = name.find('#');
    if (name.empty() || mark == std::string::npos) return;
    name.resize(mark);

    // The extension runs from the last "." to the end unless a "\" or ":" follows it; slashes
    // do not count here, as in the game's own tools.
    size_t dot = name.rfind('.');
    bool hasExtension = dot != std::string::npos && name.find_first_of("\\:", dot) == std::string::npos;
    if (!hasExtension) {
        name += ".bmp";
    } else {
        std::string extension = name.substr(dot);
        if (extension != ".bmp") {
            name.resize(name.find(extension));
            name += ".bmp";
        }
    }
    std::replace(name.begin(), name.end(), '/', '\\');
}

void TPictItem::AddDataFolder() {
    if (!file_.Empty()) file_.Root = GameRoot::Data;
}

void TPictItem::ResolveRelative(std::string_view folder) {
    if (file_.Empty() || HasFolderPart(file_.Reference)) return;
    file_.Reference = std::string(folder) + "\\" + file_.Reference;
}

std::optional<std::filesystem::path> TPictItem::ResolvedFile() const { return GamePaths().Resolve(file_); }

bool TPictItem::Exists() const { return ResolvedFile().has_value(); }

TPictItem::TPictItem(const TPictItem& other)
    : file_(other.file_), imageIndex_(other.ImageIndex()), imageList_(other.imageList_),
      unreadable_(other.unreadable_) {}

TPictItem& TPictItem::operator=(const TPictItem& other) {
    file_ = other.file_;
    imageList_ = other.imageList_;
    unreadable_ = other.unreadable_;
    imageIndex_.store(other.ImageIndex(), std::memory_order_release);
    return *this;
}

int32_t TPictItem::AddToImageList(ImageSink* list, int width, int height) const {
    if (const int32_t index = ImageIndex(); index >= 0) return index;
    // Every picture's first showing shares one lock: it is taken only until the picture is added.
    static std::mutex fillLock;
    std::lock_guard lock(fillLock);
    if (const int32_t index = ImageIndex(); index >= 0 || unreadable_ || list == nullptr) return index;
    auto path = ResolvedFile();
    if (!path) return -1;
    const int32_t index = list->AddImage(*path, width, height);
    if (index < 0) {
        unreadable_ = true;
        return -1;
    }
    imageList_ = list;
    imageIndex_.store(index, std::memory_order_release);
    return index;
}

}  // namespace tarvisk
