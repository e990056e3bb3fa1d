// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's image lists: the pictures of the reference data (portraits, skills, towns, spells,
// equipment), decoded and scaled when the core first asks for them, and handed out as pixmaps and
// icons by index.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <mutex>
#include <vector>

#include "core/refdata/ImageSink.h"

namespace tarvisk::gui {

class ImageList : public ImageSink {
public:
    explicit ImageList(QSize size) : size_(size) {}

    // Decodes the bitmap, stretched to width × height (its own size when either is below 1).
    // Safe from any thread; -1 when the file is not a readable picture.
    int32_t AddImage(const std::filesystem::path& file, int width, int height) override;
    int32_t Add(const QImage& image);

    // The picture at the index; a null pixmap or icon for an index the list does not hold.
    // Window thread only: pixmaps are made there, once each.
    QPixmap Pixmap(int32_t index) const;
    QIcon Icon(int32_t index) const;

    int Count() const;
    // The size the list is meant for (the pictures of one list share it).
    QSize Size() const { return size_; }

private:
    QSize size_;
    mutable std::mutex mutex_;
    std::vector<QImage> images_;
    mutable std::vector<QPixmap> pixmaps_;  // made from images_ on first use
    mutable std::vector<QIcon> icons_;      // made from pixmaps_ on first use
};

// The four lists the reference data fills.
struct WindowImages {
    ImageList Picture{QSize(32, 32)};    // skills, perks, portraits, the fixed 32×32 pictures
    ImageList Town{QSize(48, 48)};       // town pictures
    ImageList Spell{QSize(60, 60)};      // large spell pictures
    ImageList Inventory{QSize(32, 32)};  // small spells, artifacts, creatures, war machines

    ImageLists Sinks() { return {&Picture, &Town, &Spell, &Inventory}; }
};

// A bitmap with the colour of its top-left pixel made transparent (the language flags); a null
// pixmap when the file is missing or unreadable.
QPixmap MaskedBitmap(const std::filesystem::path& file);

}  // namespace tarvisk::gui
