#include "refdata/PictItem.h"

#include <algorithm>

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

int32_t TPictItem::AddToImageList(ImageSink* list, int width, int height) const {
    if (InImageList() || unreadable_ || list == nullptr) return imageIndex_;
    auto path = ResolvedFile();
    if (!path) return -1;
    int32_t index = list->AddImage(*path, width, height);
    if (index < 0) {
        unreadable_ = true;
        return -1;
    }
    imageIndex_ = index;
    imageList_ = list;
    return imageIndex_;
}

}  // namespace tarvisk
