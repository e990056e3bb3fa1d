// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/HeroTab.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "gui/herotab/AttributePanel.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/SkillPanel.h"
#include "gui/model/CommandState.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/ImageLists.h"
#include "gui/support/PageParts.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// Interface texts of the page's captions.

constexpr int kChainHeight = 140;
constexpr int kHeroColumnWidth = 215;
constexpr int kHeroColumnMinimum = 120;

// The left panel's scroll box: as wide as its content, plus the scroll bar while it shows.
class SkillScrollBox : public QScrollArea {
public:
    explicit SkillScrollBox(QWidget* parent) : QScrollArea(parent) {
        setObjectName("slbSkill");
        setFrameShape(NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { FitWidth(); });
    }

    void FitWidth() {
        if (!widget()) return;
        int width = widget()->minimumSizeHint().width();
        if (verticalScrollBar()->maximum() > 0) width += verticalScrollBar()->sizeHint().width();
        setFixedWidth(width);
    }

    // Fits the box to captions that have changed (a language switch). The layouts inside keep the
    // least sizes they measured for the words before until each widget asks to be measured again:
    // a fit without that keeps the width of the language the window came from.
    void FitNewTexts() {
        if (!widget()) return;
        for (QWidget* inside : widget()->findChildren<QWidget*>()) inside->updateGeometry();
        FitWidth();
    }
};

}  // namespace

HeroTab::HeroTab(const ImageList& pictures, HeroListModel& heroes, HeroSelection& selection,
                 const QPixmap& skillBackground, UserPrompts& prompts, QWidget* parent)
    : TabPage("tbsHeroSkill", "Герои и навыки", WindowText::HeroPage, parent), pictures_(pictures), heroes_(heroes),
      selection_(selection), prompts_(prompts) {
    // Three columns the player can widen or narrow: the heroes, the chosen state's skills and
    // attributes, and the tree with the search and the chain. The heroes have a column of their
    // own so that many show at once, whatever the window's height.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    splColumns_ = new QSplitter(Qt::Horizontal, this);
    splColumns_->setObjectName("splHeroTab");
    splColumns_->setChildrenCollapsible(false);
    splColumns_->addWidget(BuildHeroColumn());
    splColumns_->addWidget(BuildLeftPanel(skillBackground));
    splColumns_->addWidget(BuildTreePanel(prompts));
    splColumns_->setStretchFactor(0, 0);
    splColumns_->setStretchFactor(1, 0);
    splColumns_->setStretchFactor(2, 1);
    splColumns_->setSizes({kHeroColumnWidth, 1, 1});
    layout->addWidget(splColumns_);
    AddCollapseItems();

    connect(lsvHeroBox_->selectionModel(), &QItemSelectionModel::currentChanged, this, &HeroTab::OnHeroSelected);
    connect(trvSkill_->selectionModel(), &QItemSelectionModel::currentChanged, this, &HeroTab::OnTreeSelected);
}

QWidget* HeroTab::BuildHeroColumn() {
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlHeroes");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(5, 3, 0, 3);
    grpHeroBox_ = NewGroup("grpHeroBox", "Список героев", panel);
    grpHeroBox_->setMinimumWidth(kHeroColumnMinimum);
    lsvHeroBox_ = NewSmallIconList("lsvHeroBox", pictures_, heroes_.Sorted(), grpHeroBox_);
    FillWith(grpHeroBox_, lsvHeroBox_);
    column->addWidget(grpHeroBox_);
    return panel;
}

QWidget* HeroTab::BuildLeftPanel(const QPixmap& skillBackground) {
    auto* box = new SkillScrollBox(this);
    slbSkill_ = box;
    auto* content = new QWidget(box);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(5, 3, 3, 3);
    column->setSpacing(3);

    grpHeroSkill_ = NewGroup("grpHeroSkill", "Навыки героя", content);
    skills_ = new SkillPanel(skillBackground, pictures_, grpHeroSkill_);
    FillWith(grpHeroSkill_, skills_);

    grpHeroAttr_ = NewGroup("grpHeroAttr", "Бонусы к атрибутам", content);
    attributes_ = new AttributePanel(grpHeroAttr_);
    FillWith(grpHeroAttr_, attributes_);

    column->addWidget(grpHeroSkill_);
    column->addWidget(grpHeroAttr_);
    column->addStretch(1);
    box->setWidget(content);
    box->FitWidth();
    return box;
}

QWidget* HeroTab::BuildTreePanel(UserPrompts& prompts) {
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlTree");
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);

    splTree_ = new QSplitter(Qt::Vertical, panel);
    splTree_->setObjectName("splTree");
    splTree_->setChildrenCollapsible(false);

    grpSkillTree_ = NewGroup("grpSkillTree", "Дерево развития", splTree_);
    auto* treeLayout = new QVBoxLayout(grpSkillTree_);
    treeLayout->setContentsMargins(4, 2, 4, 4);
    treeModel_ = new DevelopmentTreeModel(pictures_, this);
    trvSkill_ = new DevelopmentTreeView(*treeModel_, prompts, grpSkillTree_);
    // An empty tree tells a new player what to do first.
    trvSkill_->SetEmptyText([this] {
        if (heroes_.Sorted()->rowCount() > 0) return LangQ(WindowText::ChooseHeroHint);
        const QString keys = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
        return LangQ(WindowText::OpenListHint).replace("<Keys>", keys);
    });
    treeLayout->addWidget(trvSkill_, 1);

    grpChain_ = NewGroup("grpChain", "Порядок взятия навыков", splTree_);
    chainModel_ = new ChainModel(pictures_, this);
    lsvChain_ = new ChainView(*chainModel_, grpChain_);
    FillWith(grpChain_, lsvChain_);

    splTree_->addWidget(grpSkillTree_);
    splTree_->addWidget(grpChain_);
    splTree_->setStretchFactor(0, 1);
    splTree_->setStretchFactor(1, 0);
    splTree_->setSizes({400, kChainHeight});
    layout->addWidget(splTree_);
    return panel;
}

void HeroTab::AddCollapseItems() {
    QMenu& menu = trvSkill_->PopupMenu();
    menu.addSeparator()->setObjectName("mniTreeSplit");
    mniRootCollapse_ = menu.addAction(MarkIcon(MarkPicture::CollapseRoot), QString::fromUtf8("Свернуть корень"));
    mniRootCollapse_->setObjectName("mniRootCollapse");
    mniFullCollapse_ = menu.addAction(MarkIcon(MarkPicture::CollapseAll), QString::fromUtf8("Свернуть полностью"));
    mniFullCollapse_->setObjectName("mniFullCollapse");
    connect(mniRootCollapse_, &QAction::triggered, this, [this] { trvSkill_->CollapseTree(false); });
    connect(mniFullCollapse_, &QAction::triggered, this, [this] { trvSkill_->CollapseTree(true); });
}

void HeroTab::ApplyTexts() {
    grpHeroSkill_->setTitle(LangQ(WindowText::SkillsCaption));
    grpHeroAttr_->setTitle(LangQ(WindowText::AttributesCaption));
    grpSkillTree_->setTitle(LangQ(WindowText::TreeCaption));
    grpChain_->setTitle(LangQ(WindowText::ChainCaption));
    grpHeroBox_->setTitle(LangQ(WindowText::HeroesHeading));
    mniRootCollapse_->setText(LangQ(WindowText::RootCollapse));
    mniFullCollapse_->setText(LangQ(WindowText::FullCollapse));
    attributes_->ApplyTexts();
    // Every text that comes from the data: the tree, the chain, the panels of the shown state.
    treeModel_->Relabel();
    trvSkill_->viewport()->update();
    chainModel_->Refresh();
    if (shown_) ShowHeroNode(*shown_);
    // The captions' widths differ between the languages ("Durch Fertigkeiten:" is the widest).
    static_cast<SkillScrollBox*>(slbSkill_)->FitNewTexts();
}

void HeroTab::ApplyEnabling(const Enabling& enabling) {
    for (QWidget* panel : {static_cast<QWidget*>(grpHeroSkill_), static_cast<QWidget*>(grpHeroAttr_),
                           static_cast<QWidget*>(grpSkillTree_), static_cast<QWidget*>(grpChain_),
                           static_cast<QWidget*>(grpHeroBox_), searchGroup_})
        if (panel) panel->setEnabled(enabling.HeroPanels);
}

void HeroTab::ShowLists(ProgramData&) { ClearHeroPanel(); }

void HeroTab::ClearLists() { ClearHeroPanel(); }

void HeroTab::PlaceSearchGroup(QWidget* group) {
    searchGroup_ = group;
    grpSkillTree_->layout()->addWidget(group);
}

void HeroTab::SetCaptionOptions(bool ultimatePathMark, bool levelSuffix) {
    treeModel_->SetCaptionOptions(ultimatePathMark, levelSuffix);
}

void HeroTab::ShowSkillPanel(bool shown) { slbSkill_->setVisible(shown); }

void HeroTab::ShowChainPanel(bool shown) { grpChain_->setVisible(shown); }

bool HeroTab::SelectHero(int position) {
    QModelIndex index = heroes_.SortedIndexOf(position);
    if (!index.isValid()) return false;
    lsvHeroBox_->setCurrentIndex(index);
    lsvHeroBox_->scrollTo(index);
    return true;
}

bool HeroTab::SelectPath(const std::vector<int>& offers) {
    QModelIndex index;
    if (!Guarded(prompts_, this, [&] { index = treeModel_->IndexAlongPath(offers); })) return false;
    if (!index.isValid()) return false;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) trvSkill_->expand(above);
    trvSkill_->setCurrentIndex(index);
    trvSkill_->scrollTo(index);
    return true;
}

void HeroTab::FocusTree() { trvSkill_->setFocus(Qt::OtherFocusReason); }

void HeroTab::ExpandLevels(int levels) {
    QModelIndex top = treeModel_->index(0, 0);
    if (!top.isValid() || levels <= 0) return;
    // Opening a row draws what its rows need; open level by level, top down.
    std::vector<QModelIndex> level = {top};
    for (int depth = 0; depth < levels && !level.empty(); ++depth) {
        std::vector<QModelIndex> next;
        for (const QModelIndex& index : level) {
            trvSkill_->expand(index);
            for (int row = 0; row < treeModel_->rowCount(index); ++row)
                if (treeModel_->StateAt(treeModel_->index(row, 0, index)))
                    next.push_back(treeModel_->index(row, 0, index));
        }
        level = std::move(next);
    }
}

THeroItem* HeroTab::SelectedState() const { return treeModel_->StateAt(trvSkill_->currentIndex()); }

int HeroTab::CurrentHeroLevel() const { return shown_ ? shown_->HeroLevel : -1; }

void HeroTab::OnHeroSelected() {
    ClearHeroPanel();
    THeroItem* hero = heroes_.HeroAt(lsvHeroBox_->currentIndex());
    if (!hero) return;
    if (!Guarded(prompts_, this, [&] { treeModel_->ShowHero(*hero); })) return;
    QModelIndex top = treeModel_->index(0, 0);
    trvSkill_->setCurrentIndex(top);
    // The player sees the hero's next level-up at once.
    trvSkill_->expand(top);
}

void HeroTab::OnTreeSelected() {
    QModelIndex index = trvSkill_->currentIndex();
    if (index.isValid()) {
        // A placeholder shows the state it belongs to.
        const THeroItem* state = treeModel_->StateAt(index);
        if (!state) state = treeModel_->StateAt(index.parent());
        if (state) ShowHeroNode(*state);
    }
    UpdateSelection();
}

void HeroTab::ShowHeroNode(const THeroItem& state) {
    shown_ = &state;
    attributes_->ShowState(state);
    skills_->ShowState(state);
    chainModel_->ShowChainOf(&state);
}

void HeroTab::ClearHeroPanel() {
    shown_ = nullptr;
    chainModel_->Clear();
    treeModel_->Clear();
    attributes_->Clear();
    skills_->Clear();
    UpdateSelection();
}

void HeroTab::UpdateSelection() {
    const bool rowSelected = trvSkill_->currentIndex().isValid();
    THeroItem* selected = SelectedState();
    selection_.Set(treeModel_->ShownHero(), shown_, selected, rowSelected && !selected);
}

}  // namespace tarvisk::gui
