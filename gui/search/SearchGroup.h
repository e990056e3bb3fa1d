// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search group below the development tree (grpFind): the target list with pictures (narrowed
// by typing a part of a name), the depth, the class filter's check box and button, and the find,
// next and stop buttons. The group only holds and words the controls; SearchPanel decides what
// they do and when they are enabled.

#include <QGroupBox>

#include "core/search/SkillPickers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tarvisk {
class TRefArray;
}

namespace tarvisk::gui {

class ImageList;

// What the group's controls offer at a moment; the search panel decides it.
struct SearchGroupState {
    bool Running = false;       // the stop button shows in place of the next button
    bool Choices = false;       // the target list and the filter's check box
    bool Depth = false;         // the depth
    bool Find = false;          // find, and find from the selected state
    bool Next = false;          // (while not running)
    bool FilterButton = false;  // the filter's button
};

class SearchGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SearchGroup(const ImageList& pictures, QWidget* parent = nullptr);

    // The captions of the buttons, the label and the check box in the current language; the
    // group's own caption is the search panel's (it carries the level range).
    void ApplyTexts();

    // Enables and shows the controls as the state says.
    void Show(const SearchGroupState& state);

    // Refills the target list for the hero class (none: empty); with keep, the selected target
    // stays selected. No change is signalled.
    void FillTargets(const TRefArray* db, int heroClass, bool keep);
    // The selected target: its id and mastery index; -1 and 0 without a selection.
    SkillChoiceList::Target Target() const { return choices_.ReadSkillChoice(); }
    // Selects the first row for the id at the mastery index (the first row when there is none),
    // as the user would: targetChanged follows when the selection changes.
    void SelectTarget(int32_t id, int32_t masteryIndex);

    // The depth shown, without a change signal.
    void ShowDepth(int depth);
    // A depth typed but not yet confirmed (Enter, leaving the box) counts from now: depthChanged
    // follows when it differs.
    void ConfirmTypedDepth();

    // Whether the class filter's check box is checked; setting it signals nothing.
    bool FilterOn() const;
    void SetFilterOn(bool on);
    // The filter's summary, the hint of its button (empty: none shown).
    QString FilterSummary() const;
    void SetFilterSummary(const QString& summary);

    // The notice below the controls: the filter starts at filterStart, so a run would walk
    // through the levels from..to below the selected state without testing them; with it, the
    // button that finds from the selected state instead. Hidden when from > to. In the current
    // language: call it again after a language switch.
    void ShowSkippedLevels(int filterStart, int from, int to);

signals:
    // The user chose another target.
    void targetChanged();
    // The up-down changed the depth.
    void depthChanged(int depth);
    // The group's texts were applied (a language switch): the target captions follow.
    void textsApplied();
    // The buttons and the check box, used by the player.
    void findClicked();
    void findFromStateClicked();
    void nextClicked();
    void stopClicked();
    void filterClicked();
    void filterSwitched();

private:
    void BuildControls();
    void BuildSkippedNotice();
    void BindFindKeys();

    const ImageList& pictures_;
    SkillChoiceList choices_;

    QPushButton* btnFindStart_ = nullptr;
    QWidget* pnlFindElem_ = nullptr;
    QWidget* pnlFindSkill_ = nullptr;
    QComboBox* cbeFindSkill_ = nullptr;
    QPushButton* btnFindNext_ = nullptr;
    QPushButton* btnFindStop_ = nullptr;
    QLabel* lblFindMax_ = nullptr;
    QSpinBox* updFindMax_ = nullptr;
    QCheckBox* chkFilter_ = nullptr;
    QPushButton* btnFilter_ = nullptr;
    QWidget* pnlFindSkipped_ = nullptr;  // the notice of skipped levels and its button
    QLabel* lblFindSkipped_ = nullptr;
    QPushButton* btnFindFromState_ = nullptr;
};

}  // namespace tarvisk::gui
