// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The armies and equipment page (tbsInven). On the left, the hero list (the same rows as the hero
// tab's, sorted by caption). On the right, in a scroll box, four groups under one another,
// separated by splitters: the army of the hero selected there with its war machines, its worn
// artifacts, its packed artifacts and its spell book, each as pictures with captions and hints.

#include "gui/model/TabPage.h"

class QAbstractItemModel;
class QGroupBox;
class QListView;
class QScrollArea;
class QSplitter;

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class HeroListModel;
class IconListModel;
struct WindowImages;

class ArmiesPage : public TabPage {
    Q_OBJECT
public:
    ArmiesPage(const WindowImages& images, HeroListModel& heroes, QWidget* parent = nullptr);

    void ApplyTexts() override;
    void ApplyEnabling(const Enabling& enabling) override;
    void ShowLists(ProgramData& data) override;
    void ClearLists() override;

    // Selects the hero at this position of the hero list; false when there is none.
    bool SelectHero(int position);
    // The hero chosen on the hero page, when it is another than the one chosen there before: the
    // page follows it, and a hero the player chose here meanwhile gives way.
    void FollowHero(const THeroItem* hero);
    // The hero whose equipment the page shows; nullptr when none.
    const THeroItem* ShownHero() const { return shown_; }
    // Empties the four equipment lists (ClearArmyTab; the hero list is the window's).
    void ClearEquipment();

    QListView& HeroBox() const { return *lsvArmyHero_; }
    // The rows of the lists, in the order they are shown.
    QAbstractItemModel& Army() const;
    QAbstractItemModel& Worn() const;
    QAbstractItemModel& Packed() const;  // sorted by caption
    QAbstractItemModel& SpellBook() const;

private:
    QWidget* BuildHeroPanel();
    QWidget* BuildEquipment();
    QGroupBox* NewEquipmentGroup(const char* group, const char* builtIn, const char* list, QAbstractItemModel* rows,
                                 QListView*& view);
    void OnHeroSelected();
    void ShowEquipmentOf(const THeroItem& hero);

    const WindowImages& images_;
    HeroListModel& heroes_;
    const THeroItem* shown_ = nullptr;
    const THeroItem* followed_ = nullptr;  // the hero the hero page chose last

    QGroupBox* grpArmyHero_ = nullptr;
    QListView* lsvArmyHero_ = nullptr;
    QScrollArea* slbInven_ = nullptr;
    QSplitter* splInven_ = nullptr;
    QGroupBox* grpArmy_ = nullptr;
    QGroupBox* grpDoll_ = nullptr;
    QGroupBox* grpInven_ = nullptr;
    QGroupBox* grpSpell_ = nullptr;
    QListView* lsvArmy_ = nullptr;
    QListView* lsvDoll_ = nullptr;
    QListView* lsvInven_ = nullptr;
    QListView* lsvSpell_ = nullptr;
    IconListModel* army_ = nullptr;
    IconListModel* worn_ = nullptr;
    IconListModel* packed_ = nullptr;
    IconListModel* spellBook_ = nullptr;
};

}  // namespace tarvisk::gui
