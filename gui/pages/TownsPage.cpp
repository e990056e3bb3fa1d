// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/TownsPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Text.h"
#include "core/refdata/RefArray.h"
#include "core/towns/TownItem.h"
#include "gui/model/CommandState.h"
#include "gui/model/ProgramData.h"
#include "gui/pages/IconListModel.h"
#include "gui/pages/IconView.h"
#include "gui/pages/RowLabelColumn.h"
#include "gui/support/ImageLists.h"
#include "gui/support/PageParts.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// Interface texts of the page's captions.

// The town list takes what room is left, within these bounds.
constexpr int kTownListWidth = 146;
constexpr int kTownListWidest = 240;
// A large spell picture with up to two lines of its name below it (a cell grows for a longer
// name). The guild shows a level per row: its four places side by side.
constexpr QSize kSpellCell(112, 104);
constexpr int kGuildColumns = kGuildPlaces;
constexpr int kLibraryColumns = 1;

using RowMakers = std::vector<IconListModel::RowMaker>;

IconListModel::RowMaker SpellRowMaker(const TRefArray& db, const TSpellItem* spell) {
    return [&db, spell] {
        if (!spell) return IconRow{};  // a free place: no caption, no picture
        EntryRow<TSpellItem> row = db.SpellRowBig(*spell);
        return IconRow{row.Caption, row.ImageIndex, TRefArray::SpellDescription(*spell)};
    };
}

// The guild's twenty places, level 1 to 5 and within a level place 1 to 4, a free place included,
// so that every level starts a row of its own. A town of the orc type shows its orc list instead.
RowMakers GuildRowMakers(const TTownItem& town) {
    const TGuildTable& table = town.GuildTable(ListsOfTownType(town.Race).Guild);
    RowMakers makers;
    for (const auto& level : table)
        for (int32_t code : level)
            makers.push_back(SpellRowMaker(town.Db(), IsNone(code) ? nullptr : town.Db().Spell(code)));
    return makers;
}

// The library in list order, for the town types that have one. Spells the reference data does not
// know are left out.
RowMakers LibraryRowMakers(const TTownItem& town) {
    RowMakers makers;
    const TownTypeLists lists = ListsOfTownType(town.Race);
    if (!lists.HasLibrary) return makers;
    for (int32_t code : town.SpellList(lists.Library))
        if (const TSpellItem* spell = IsNone(code) ? nullptr : town.Db().Spell(code))
            makers.push_back(SpellRowMaker(town.Db(), spell));
    return makers;
}

// A town's row: its name, the picture of its town type; the hint names the type too. The name
// comes from the game or a file as it was typed: control characters in it are shown escaped.
IconListModel::RowMaker TownRowMaker(const TTownItem& town) {
    return [&town] {
        const TRefArray& db = town.Db();
        const std::string type = db.TownTypeText(town.Race);
        const std::string name = EscapeControls(town.Name);
        return IconRow{name, db.TownImage(town.Race), type.empty() ? name : name + " - " + type};
    };
}

// "Level 1" to "Level 5": what the guild's rows hold.
QStringList GuildLevelTexts() {
    QStringList texts;
    for (int level = 1; level <= kGuildLevels; ++level) texts << LangQ(itext::LevelWord) + ' ' + QString::number(level);
    return texts;
}

}  // namespace

TownsPage::TownsPage(const WindowImages& images, QWidget* parent)
    : TabPage("tbsTownSpell", "Города и заклинания", WindowText::TownPage, parent), images_(images) {
    townRows_ = new IconListModel(images_.Town, this);
    guild_ = new IconListModel(images_.Spell, this);
    library_ = new IconListModel(images_.Spell, this);

    slbSpell_ = new QScrollArea(this);
    slbSpell_->setObjectName("slbSpell");
    slbSpell_->setFrameShape(QFrame::NoFrame);
    slbSpell_->setWidgetResizable(true);
    slbSpell_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(slbSpell_);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(5, 3, 5, 5);
    row->setSpacing(5);
    row->addWidget(BuildTownList(), 1);
    row->addWidget(BuildGuild());
    grpLibSpell_ = NewGroup("grpLibSpell", "Библиотека", this);
    lsvLibSpell_ = new IconView("lsvLibSpell", images_.Spell, kSpellCell, kLibraryColumns, library_, grpLibSpell_);
    FillWith(grpLibSpell_, lsvLibSpell_);
    row->addWidget(grpLibSpell_);
    // The spell frames hug their places; what room is left stays free at the right.
    for (QGroupBox* group : {grpMagSpell_, grpLibSpell_})
        group->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addStretch(0);
    slbSpell_->setWidget(content);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slbSpell_);

    connect(lsvTownBox_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TownsPage::OnTownSelected);
}

QGroupBox* TownsPage::BuildTownList() {
    grpTown_ = NewGroup("grpTown", "Список городов", this);
    grpTown_->setMinimumWidth(kTownListWidth);
    grpTown_->setMaximumWidth(kTownListWidest);
    lsvTownBox_ = NewSmallIconList("lsvTownBox", images_.Town, townRows_->Sorted(), grpTown_);
    FillWith(grpTown_, lsvTownBox_);
    return grpTown_;
}

// The guild's places with the level of each row beside it.
QGroupBox* TownsPage::BuildGuild() {
    grpMagSpell_ = NewGroup("grpMagSpell", "Магическая гильдия", this);
    auto* pnlMagSpell = new QWidget(grpMagSpell_);
    pnlMagSpell->setObjectName("pnlMagSpell");
    auto* lsvMagSpell = new IconView("lsvMagSpell", images_.Spell, kSpellCell, kGuildColumns, guild_, pnlMagSpell);
    lsvMagSpell_ = lsvMagSpell;
    levels_ = new RowLabelColumn("lblMagLevel", *lsvMagSpell, kGuildPlaces, pnlMagSpell);
    levels_->SetTexts(GuildLevelTexts());
    auto* layout = new QHBoxLayout(pnlMagSpell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(levels_);
    layout->addWidget(lsvMagSpell);
    FillWith(grpMagSpell_, pnlMagSpell);
    return grpMagSpell_;
}

QSortFilterProxyModel& TownsPage::Towns() const { return *townRows_->Sorted(); }
QAbstractItemModel& TownsPage::MageGuild() const { return *guild_; }
QAbstractItemModel& TownsPage::Library() const { return *library_; }

void TownsPage::ApplyTexts() {
    grpTown_->setTitle(LangQ(WindowText::TownsCaption));
    levels_->SetTexts(GuildLevelTexts());
    ApplySpellCaptions();
    for (IconListModel* list : {townRows_, guild_, library_}) list->Relabel();
}

// The captions that depend on the selected town's type; the plain guild and no library without one.
void TownsPage::ApplySpellCaptions() {
    const TownTypeLists lists = ListsOfTownType(shown_ ? shown_->Race : 0);
    grpMagSpell_->setTitle(LangQ(lists.GuildHeading));
    // A town type without a library shows no library frame at all: an empty, untitled one would
    // look like a list that failed to load. The hidden frame keeps no caption of another language.
    grpLibSpell_->setVisible(lists.HasLibrary);
    grpLibSpell_->setTitle(lists.HasLibrary ? LangQ(lists.LibraryHeading) : QString());
}

void TownsPage::ApplyEnabling(const Enabling& enabling) {
    for (QGroupBox* group : {grpTown_, grpMagSpell_, grpLibSpell_}) group->setEnabled(enabling.TownPanels);
}

void TownsPage::ShowLists(ProgramData& data) { ShowTowns(data.Lists.Towns.get()); }

void TownsPage::ClearLists() { ClearTowns(); }

void TownsPage::ShowTowns(const TTownArray* towns) {
    ClearTowns();
    towns_ = towns;
    if (!towns_) return;
    RowMakers makers;
    for (int i = 0; i < towns_->Count(); ++i) makers.push_back(TownRowMaker((*towns_)[i]));
    townRows_->SetRows(std::move(makers));
}

void TownsPage::ClearTowns() {
    townRows_->Clear();
    towns_ = nullptr;
    ClearSpells();
}

void TownsPage::ClearSpells() {
    shown_ = nullptr;
    guild_->Clear();
    library_->Clear();
    ApplySpellCaptions();
}

bool TownsPage::SelectTown(int position) {
    if (position < 0 || position >= townRows_->rowCount()) return false;
    QModelIndex index = townRows_->Sorted()->mapFromSource(townRows_->index(position));
    lsvTownBox_->setCurrentIndex(index);
    lsvTownBox_->scrollTo(index);
    return true;
}

void TownsPage::OnTownSelected() {
    const QModelIndex current = lsvTownBox_->currentIndex();
    // A deselection changes nothing.
    if (!current.isValid() || !towns_) return;
    const int position = current.data(IconListModel::PositionRole).toInt();
    if (position < 0 || position >= towns_->Count()) return;
    ShowSpellsOf((*towns_)[position]);
}

void TownsPage::ShowSpellsOf(const TTownItem& town) {
    ClearSpells();
    shown_ = &town;
    guild_->SetRows(GuildRowMakers(town));
    library_->SetRows(LibraryRowMakers(town));
    ApplySpellCaptions();
}

}  // namespace tarvisk::gui
