// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/SkillPanel.h"

#include <QPainter>

#include "core/hero/HeroItem.h"
#include "core/report/HeroTexts.h"
#include "gui/support/ImageLists.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

// The background's designed size, and where each picture lies on it, in the same units.
constexpr QSize kDesignSize(183, 256);
constexpr int kPictureSize = 32;
// Rows top to bottom are slots 1..5, then slot 0; columns are the entries 1..4.
constexpr std::array<std::array<QPoint, SkillPanel::kEntries>, kSlotCount> kEntryPlaces = {{
    {QPoint(5, 218), QPoint(39, 218), QPoint(74, 218), QPoint(109, 218)},  // slot 0: the class skill
    {QPoint(5, 8), QPoint(73, 8), QPoint(108, 8), QPoint(144, 8)},
    {QPoint(5, 49), QPoint(73, 50), QPoint(108, 50), QPoint(144, 50)},
    {QPoint(5, 90), QPoint(73, 91), QPoint(108, 91), QPoint(144, 91)},
    {QPoint(5, 132), QPoint(73, 133), QPoint(108, 133), QPoint(144, 133)},
    {QPoint(5, 174), QPoint(73, 175), QPoint(108, 175), QPoint(144, 175)},
}};
constexpr QPoint kUltimatePlace(144, 218);

QLabel* NewPicture(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setScaledContents(true);
    return label;
}

// "Name - description", or nothing without a name.
QString NameAndDescription(const std::string& name, const std::string& description) {
    return name.empty() ? QString() : ToQ(name) + " - " + ToQ(description);
}

}  // namespace

SkillPanel::SkillPanel(const QPixmap& background, const ImageList& pictures, QWidget* parent)
    : QWidget(parent), background_(background), pictures_(pictures) {
    setObjectName("imgSkillPlace");
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (int entry = 1; entry <= kEntries; ++entry)
            entries_[slot][entry - 1] = NewPicture(QString("imgSkills%1%2").arg(slot).arg(entry), this);
    ultimate_ = NewPicture("imgAbsolute", this);
    ultimate_->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize SkillPanel::sizeHint() const { return kDesignSize; }

// Where space is short the panel gives way down to three quarters of its size.
QSize SkillPanel::minimumSizeHint() const { return kDesignSize * 3 / 4; }

QRect SkillPanel::BackgroundRect() const {
    QSize size = kDesignSize.scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, 0), size);
}

void SkillPanel::PlacePictures() {
    const QRect area = BackgroundRect();
    const double scale = static_cast<double>(area.width()) / kDesignSize.width();
    auto place = [&](QLabel* label, QPoint designed) {
        label->setGeometry(area.x() + qRound(designed.x() * scale), area.y() + qRound(designed.y() * scale),
                           qRound(kPictureSize * scale), qRound(kPictureSize * scale));
    };
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (int entry = 0; entry < kEntries; ++entry) place(entries_[slot][entry], kEntryPlaces[slot][entry]);
    place(ultimate_, kUltimatePlace);
}

void SkillPanel::resizeEvent(QResizeEvent*) { PlacePictures(); }

void SkillPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(BackgroundRect(), background_);
}

void SkillPanel::ShowPicture(QLabel& label, int32_t imageIndex, const QString& hint) {
    label.setPixmap(pictures_.Pixmap(imageIndex));
    label.setToolTip(hint);
}

void SkillPanel::ShowState(const THeroItem& state) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int entry = 1; entry <= kEntries; ++entry) {
            ShowPicture(*Entry(slot, entry), SlotImageIndex(state, slot, entry),
                        NameAndDescription(SlotText(state, slot, entry, false), SlotText(state, slot, entry, true)));
        }
    }
    ultimate_->hide();
    ultimate_->setToolTip({});
    if (state.HasUltimate()) {
        ShowPicture(*ultimate_, UltimateImageIndex(state),
                    NameAndDescription(UltimateText(state, false), UltimateText(state, true)));
        ultimate_->show();
    }
}

void SkillPanel::Clear() {
    for (auto& slot : entries_)
        for (QLabel* label : slot) {
            label->clear();
            label->setToolTip({});
        }
    ultimate_->clear();
    ultimate_->setToolTip({});
    ultimate_->hide();
}

}  // namespace tarvisk::gui
