// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/ImageLists.h"

#include <QBitmap>

#include "gui/support/QtText.h"

namespace tarvisk::gui {

int32_t ImageList::AddImage(const std::filesystem::path& file, int width, int height) {
    QImage image(PathToQ(file));
    if (image.isNull()) return -1;
    if (width >= 1 && height >= 1 && image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Add(image);
}

int32_t ImageList::Add(const QImage& image) {
    std::lock_guard lock(mutex_);
    images_.push_back(image);
    return static_cast<int32_t>(images_.size() - 1);
}

QPixmap ImageList::Pixmap(int32_t index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || static_cast<size_t>(index) >= images_.size()) return {};
    if (pixmaps_.size() < images_.size()) pixmaps_.resize(images_.size());
    QPixmap& pixmap = pixmaps_[static_cast<size_t>(index)];
    if (pixmap.isNull()) pixmap = QPixmap::fromImage(images_[static_cast<size_t>(index)]);
    return pixmap;
}

QIcon ImageList::Icon(int32_t index) const {
    QPixmap pixmap = Pixmap(index);
    if (pixmap.isNull()) return {};
    std::lock_guard lock(mutex_);
    if (icons_.size() < images_.size()) icons_.resize(images_.size());
    QIcon& icon = icons_[static_cast<size_t>(index)];
    if (icon.isNull()) {
        // A selected row shows the picture as it is, not tinted with the selection's colour.
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
    }
    return icon;
}

int ImageList::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(images_.size());
}

QPixmap MaskedBitmap(const std::filesystem::path& file) {
    QImage image(PathToQ(file));
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
    return pixmap;
}

}  // namespace tarvisk::gui
