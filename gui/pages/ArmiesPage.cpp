// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/ArmiesPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>
#include <QSplitter>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroEquipment.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "gui/model/CommandState.h"
#include "gui/model/HeroListModel.h"
#include "gui/pages/IconListModel.h"
#include "gui/pages/IconView.h"
#include "gui/support/ImageLists.h"
#include "gui/support/PageParts.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

constexpr int kHeroPanelWidth = 195;
// A picture with two lines of caption below it (a troop's count and name, a long artifact name);
// a cell grows for a longer caption.
constexpr QSize kEquipmentCell(104, 80);
// The groups' designed heights; the smallest leaves one row of pictures in sight.
constexpr int kGroupHeight = 140;
constexpr int kSpellGroupHeight = 147;
constexpr int kGroupMinimum = 100;

using RowMakers = std::vector<IconListModel::RowMaker>;

// FillArmyList and FillMachineList: the troops with their counts, then the war machines.
RowMakers ArmyRowMakers(const THeroItem& hero) {
    const TRefArray& db = hero.Db();
    RowMakers makers;
    for (const TroopRow& troop : ArmyRows(hero))
        makers.push_back([&db, creature = troop.Creature, count = std::to_string(troop.Count)] {
            EntryRow<TArmyItem> row = db.CreatureRow(*creature, count);
            return IconRow{row.Caption, row.ImageIndex, TRefArray::CreatureDescription(*creature)};
        });
    for (const TMachineItem* machine : WarMachineRows(hero))
        makers.push_back([&db, machine] {
            EntryRow<TMachineItem> row = db.WarMachineRow(*machine);
            return IconRow{row.Caption, row.ImageIndex, TRefArray::WarMachineDescription(*machine)};
        });
    return makers;
}

// FillDollList and FillInvenList. A row keeps what the artifact's sub-items keep: the spell only
// when there is one, the charges only with a spell and a maximum.
RowMakers ArtifactRowMakers(const TRefArray& db, const std::vector<ArtifactRow>& artifacts) {
    RowMakers makers;
    for (const ArtifactRow& artifact : artifacts)
        makers.push_back(
            [&db, entry = artifact.Artifact, kept = ArtifactRowValues::FromSubItems(artifact.Values.SubItems())] {
                EntryRow<TArtItem> row = db.ArtifactRow(*entry, kept);
                return IconRow{row.Caption, row.ImageIndex, db.ArtifactRowDescription(*entry, kept)};
            });
    return makers;
}

// FillSpellList.
RowMakers SpellBookRowMakers(const THeroItem& hero) {
    const TRefArray& db = hero.Db();
    RowMakers makers;
    for (const TSpellItem* spell : SpellBookRows(hero))
        makers.push_back([&db, spell] {
            EntryRow<TSpellItem> row = db.SpellRowSmall(*spell);
            return IconRow{row.Caption, row.ImageIndex, TRefArray::SpellDescription(*spell)};
        });
    return makers;
}

}  // namespace

ArmiesPage::ArmiesPage(const WindowImages& images, HeroListModel& heroes, QWidget* parent)
    : TabPage("tbsInven", "Армии и снаряжение", WindowText::ArmyPage, parent), images_(images), heroes_(heroes) {
    army_ = new IconListModel(images_.Inventory, this);
    worn_ = new IconListModel(images_.Inventory, this);
    packed_ = new IconListModel(images_.Inventory, this);
    spellBook_ = new IconListModel(images_.Inventory, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splInven_ = new QSplitter(Qt::Horizontal, this);
    splInven_->setObjectName("splInven");
    splInven_->setChildrenCollapsible(false);
    splInven_->addWidget(BuildHeroPanel());
    splInven_->addWidget(BuildEquipment());
    splInven_->setStretchFactor(0, 0);
    splInven_->setStretchFactor(1, 1);
    splInven_->setSizes({kHeroPanelWidth, 600});
    layout->addWidget(splInven_);

    connect(lsvArmyHero_->selectionModel(), &QItemSelectionModel::currentChanged, this, &ArmiesPage::OnHeroSelected);
}

QWidget* ArmiesPage::BuildHeroPanel() {
    auto* pnlArmyHero = new QWidget(this);
    pnlArmyHero->setObjectName("pnlArmyHero");
    pnlArmyHero->setMinimumWidth(150);
    auto* layout = new QVBoxLayout(pnlArmyHero);
    layout->setContentsMargins(5, 3, 0, 5);
    grpArmyHero_ = NewGroup("grpArmyHero", "Список героев", pnlArmyHero);
    lsvArmyHero_ = NewSmallIconList("lsvArmyHero", images_.Picture, heroes_.Sorted(), grpArmyHero_);
    FillWith(grpArmyHero_, lsvArmyHero_);
    layout->addWidget(grpArmyHero_);
    return pnlArmyHero;
}

QGroupBox* ArmiesPage::NewEquipmentGroup(const char* group, const char* builtIn, const char* list,
                                         QAbstractItemModel* rows, QListView*& view) {
    QGroupBox* box = NewGroup(group, builtIn, splInven_);
    box->setMinimumHeight(kGroupMinimum);
    view = new IconView(list, images_.Inventory, kEquipmentCell, 0, rows, box);
    FillWith(box, view);
    return box;
}

QWidget* ArmiesPage::BuildEquipment() {
    slbInven_ = new QScrollArea(this);
    slbInven_->setObjectName("slbInven");
    slbInven_->setFrameShape(QFrame::NoFrame);
    slbInven_->setWidgetResizable(true);
    slbInven_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* groups = new QSplitter(Qt::Vertical, slbInven_);
    groups->setObjectName("splInvenGroups");
    groups->setChildrenCollapsible(false);
    groups->setContentsMargins(3, 3, 5, 5);
    grpArmy_ = NewEquipmentGroup("grpArmy", "Армии", "lsvArmy", army_, lsvArmy_);
    grpDoll_ = NewEquipmentGroup("grpDoll", "Используемые артефакты", "lsvDoll", worn_, lsvDoll_);
    grpInven_ = NewEquipmentGroup("grpInven", "Снаряжение", "lsvInven", packed_->Sorted(), lsvInven_);
    grpSpell_ = NewEquipmentGroup("grpSpell", "Книга заклинаний", "lsvSpell", spellBook_, lsvSpell_);
    for (QGroupBox* group : {grpArmy_, grpDoll_, grpInven_, grpSpell_}) groups->addWidget(group);
    for (int handle = 1; handle < groups->count(); ++handle)
        groups->handle(handle)->setObjectName(QString("splInven%1").arg(handle));
    groups->setSizes({kGroupHeight, kGroupHeight, kGroupHeight, kSpellGroupHeight});
    slbInven_->setWidget(groups);
    return slbInven_;
}

QAbstractItemModel& ArmiesPage::Army() const { return *army_; }
QAbstractItemModel& ArmiesPage::Worn() const { return *worn_; }
QAbstractItemModel& ArmiesPage::Packed() const { return *packed_->Sorted(); }
QAbstractItemModel& ArmiesPage::SpellBook() const { return *spellBook_; }

void ArmiesPage::ApplyTexts() {
    grpArmyHero_->setTitle(LangQ(WindowText::HeroesHeading));
    grpArmy_->setTitle(LangQ(itext::ArmiesHeading));
    grpDoll_->setTitle(LangQ(itext::WornHeading));
    grpInven_->setTitle(LangQ(itext::PackHeading));
    grpSpell_->setTitle(LangQ(itext::SpellBookHeading));
    for (IconListModel* list : {army_, worn_, packed_, spellBook_}) list->Relabel();
}

void ArmiesPage::ApplyEnabling(const Enabling& enabling) {
    for (QGroupBox* group : {grpArmyHero_, grpArmy_, grpDoll_, grpInven_, grpSpell_})
        group->setEnabled(enabling.ArmyPanels);
}

// The hero lists were rebuilt: no hero is selected, the equipment goes with the old list.
void ArmiesPage::ShowLists(ProgramData&) { ClearLists(); }

void ArmiesPage::ClearLists() {
    followed_ = nullptr;
    ClearEquipment();
}

void ArmiesPage::ClearEquipment() {
    shown_ = nullptr;
    for (IconListModel* list : {army_, worn_, packed_, spellBook_}) list->Clear();
}

bool ArmiesPage::SelectHero(int position) {
    QModelIndex index = heroes_.SortedIndexOf(position);
    if (!index.isValid()) return false;
    lsvArmyHero_->setCurrentIndex(index);
    lsvArmyHero_->scrollTo(index);
    return true;
}

void ArmiesPage::FollowHero(const THeroItem* hero) {
    if (!hero || hero == followed_) return;
    SelectHero(heroes_.PositionOf(hero));
    followed_ = hero;
}

void ArmiesPage::OnHeroSelected() {
    ClearEquipment();
    if (const THeroItem* hero = heroes_.HeroAt(lsvArmyHero_->currentIndex())) ShowEquipmentOf(*hero);
}

void ArmiesPage::ShowEquipmentOf(const THeroItem& hero) {
    shown_ = &hero;
    worn_->SetRows(ArtifactRowMakers(hero.Db(), WornArtifactRows(hero)));
    packed_->SetRows(ArtifactRowMakers(hero.Db(), PackedArtifactRows(hero)));
    army_->SetRows(ArmyRowMakers(hero));
    spellBook_->SetRows(SpellBookRowMakers(hero));
}

}  // namespace tarvisk::gui
