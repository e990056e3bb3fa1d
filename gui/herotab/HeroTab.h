// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heroes and skills page (tbsHeroSkill). In three columns: the hero list; in a scroll box
// (slbSkill) the skill panel and the attribute panel; the development tree of the selected hero
// with the search group below it (the search's own, placed there by the window), and under a
// splitter the chain of choices that leads to the state selected in the tree. What is chosen is
// kept in the window's HeroSelection; the search reaches the tree through TreeNavigation.

#include <QPixmap>
#include <vector>

#include "gui/model/HeroSelection.h"
#include "gui/model/TabPage.h"

class QGroupBox;
class QListView;
class QScrollArea;
class QSplitter;
class QAction;

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class AttributePanel;
class ChainModel;
class ChainView;
class DevelopmentTreeModel;
class DevelopmentTreeView;
class HeroListModel;
class ImageList;
class SkillPanel;
class UserPrompts;

class HeroTab : public TabPage, public TreeNavigation {
    Q_OBJECT
public:
    // The page keeps the selection up to date; both must outlive it.
    HeroTab(const ImageList& pictures, HeroListModel& heroes, HeroSelection& selection, const QPixmap& skillBackground,
            UserPrompts& prompts, QWidget* parent = nullptr);

    void ApplyTexts() override;
    void ApplyEnabling(const Enabling& enabling) override;
    void ShowLists(ProgramData& data) override;
    void ClearLists() override;

    // Puts the search group below the tree; it is enabled with the hero panels.
    void PlaceSearchGroup(QWidget* group);

    // The two options of the tree's captions (mniHintAbsolute, mniHintLevel).
    void SetCaptionOptions(bool ultimatePathMark, bool levelSuffix);
    // The left panel (mniShowSkill) and the chain panel (mniShowChain).
    void ShowSkillPanel(bool shown);
    void ShowChainPanel(bool shown);

    // Selects the hero at this position of the hero list; false when there is none.
    bool SelectHero(int position);
    // Selects the state reached from the hero by taking these offers (1..4 each), building and
    // opening the rows on the way; false when the path takes an empty offer or no hero is shown.
    bool SelectPath(const std::vector<int>& offers) override;
    void FocusTree() override;
    // Opens the tree from the hero down to this many levels.
    void ExpandLevels(int levels);

    // The hero state selected in the tree; nullptr for a placeholder or no selection.
    THeroItem* SelectedState() const;
    // The state whose skills and attributes the panels show (a placeholder's parent for a
    // placeholder); nullptr when none.
    const THeroItem* ShownState() const { return shown_; }
    // The level of the shown state; -1 when none.
    int CurrentHeroLevel() const;

    DevelopmentTreeView& Tree() const { return *trvSkill_; }
    DevelopmentTreeModel& TreeModel() const { return *treeModel_; }
    ChainView& Chain() const { return *lsvChain_; }
    QListView& HeroBox() const { return *lsvHeroBox_; }
    SkillPanel& Skills() const { return *skills_; }
    AttributePanel& Attributes() const { return *attributes_; }

private:
    QWidget* BuildHeroColumn();
    QWidget* BuildLeftPanel(const QPixmap& skillBackground);
    QWidget* BuildTreePanel(UserPrompts& prompts);
    void AddCollapseItems();

    void OnHeroSelected();
    void OnTreeSelected();
    void ShowHeroNode(const THeroItem& state);
    void ClearHeroPanel();
    // Tells the selection what the tree and the panels show now.
    void UpdateSelection();

    const ImageList& pictures_;
    HeroListModel& heroes_;
    HeroSelection& selection_;
    UserPrompts& prompts_;
    const THeroItem* shown_ = nullptr;

    QScrollArea* slbSkill_ = nullptr;
    QGroupBox* grpHeroSkill_ = nullptr;
    QGroupBox* grpHeroAttr_ = nullptr;
    QGroupBox* grpHeroBox_ = nullptr;
    QGroupBox* grpSkillTree_ = nullptr;
    QGroupBox* grpChain_ = nullptr;
    QSplitter* splTree_ = nullptr;
    QSplitter* splColumns_ = nullptr;
    SkillPanel* skills_ = nullptr;
    AttributePanel* attributes_ = nullptr;
    QListView* lsvHeroBox_ = nullptr;
    DevelopmentTreeModel* treeModel_ = nullptr;
    DevelopmentTreeView* trvSkill_ = nullptr;
    ChainModel* chainModel_ = nullptr;
    ChainView* lsvChain_ = nullptr;
    QWidget* searchGroup_ = nullptr;
    QAction* mniRootCollapse_ = nullptr;
    QAction* mniFullCollapse_ = nullptr;
};

}  // namespace tarvisk::gui
