// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The towns and spells page (tbsTownSpell): in a scroll box, left to right, the town list with the
// pictures of the town types (sorted by caption), the mage guild of the selected town as twenty
// places, a row per level with the level beside it, and its library for the two town types that
// have one.

#include "gui/model/TabPage.h"

class QAbstractItemModel;
class QSortFilterProxyModel;
class QGroupBox;
class QListView;
class QScrollArea;

namespace tarvisk {
class TTownArray;
class TTownItem;
}  // namespace tarvisk

namespace tarvisk::gui {

class IconListModel;
class RowLabelColumn;
struct WindowImages;

class TownsPage : public TabPage {
    Q_OBJECT
public:
    TownsPage(const WindowImages& images, QWidget* parent = nullptr);

    void ApplyTexts() override;
    void ApplyEnabling(const Enabling& enabling) override;
    void ShowLists(ProgramData& data) override;
    void ClearLists() override;

    // Shows these towns (nothing for none), no town selected: what a take-over of towns does for
    // the view, from a hero list file or from the game. The list must outlive its use here: call
    // ClearTowns before it goes.
    void ShowTowns(const TTownArray* towns);
    // Empties the town list, the mage guild and the library (ClearTowns).
    void ClearTowns();

    // Selects the town at this position of the town list; false when there is none.
    bool SelectTown(int position);
    const TTownItem* ShownTown() const { return shown_; }

    QListView& TownBox() const { return *lsvTownBox_; }
    // The rows of the town list (sorted), the mage guild and the library, as shown.
    QSortFilterProxyModel& Towns() const;
    QAbstractItemModel& MageGuild() const;
    QAbstractItemModel& Library() const;
    QGroupBox& MageGuildGroup() const { return *grpMagSpell_; }
    QGroupBox& LibraryGroup() const { return *grpLibSpell_; }

private:
    QGroupBox* BuildTownList();
    QGroupBox* BuildGuild();
    void OnTownSelected();
    void ShowSpellsOf(const TTownItem& town);
    void ClearSpells();
    void ApplySpellCaptions();

    const WindowImages& images_;
    const TTownArray* towns_ = nullptr;
    const TTownItem* shown_ = nullptr;

    QScrollArea* slbSpell_ = nullptr;
    QGroupBox* grpTown_ = nullptr;
    QGroupBox* grpMagSpell_ = nullptr;
    QGroupBox* grpLibSpell_ = nullptr;
    QListView* lsvTownBox_ = nullptr;
    QListView* lsvMagSpell_ = nullptr;
    QListView* lsvLibSpell_ = nullptr;
    RowLabelColumn* levels_ = nullptr;
    IconListModel* townRows_ = nullptr;
    IconListModel* guild_ = nullptr;
    IconListModel* library_ = nullptr;
};

}  // namespace tarvisk::gui
