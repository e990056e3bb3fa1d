// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero's skills over the skill-panel background (imgSkillPlace): one picture per skill slot
// entry (imgSkills<slot><entry>: entry 1 the slot's skill, 2..4 its perks; slot 0, the class
// skill's, on the bottom row) and the ultimate ability (imgAbsolute), each with its name and
// description as hint. The background keeps its proportions as the panel scales, and the pictures
// keep their places on it.

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "core/foundation/Constants.h"

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class ImageList;

class SkillPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEntries = 4;  // the skill and its three perks

    SkillPanel(const QPixmap& background, const ImageList& pictures, QWidget* parent = nullptr);

    // The pictures and hints of the state's skills, perks and ultimate ability.
    void ShowState(const THeroItem& state);
    // No pictures, no hints.
    void Clear();

    // The picture of a slot's entry (1..4); the ultimate ability's is Ultimate().
    QLabel* Entry(int slot, int entry) const { return entries_[slot][entry - 1]; }
    QLabel* Ultimate() const { return ultimate_; }

    // The designed size; when the panel is smaller or larger, the picture scales with it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect BackgroundRect() const;
    void PlacePictures();
    void ShowPicture(QLabel& label, int32_t imageIndex, const QString& hint);

    QPixmap background_;
    const ImageList& pictures_;
    std::array<std::array<QLabel*, kEntries>, kSlotCount> entries_{};
    QLabel* ultimate_ = nullptr;
};

}  // namespace tarvisk::gui
