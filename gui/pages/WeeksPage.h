// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weeks page (tbsWeek): the week history as a grid of date, week type and description, with
// columns the user can widen; the week type's description is the hint of every cell of its row,
// and the week the game is in stands out.

#include "gui/model/TabPage.h"

class QGroupBox;
class QTableView;

namespace tarvisk {
class TWeekArray;
}

namespace tarvisk::gui {

class WeekGridModel;

class WeeksPage : public TabPage {
    Q_OBJECT
public:
    explicit WeeksPage(QWidget* parent = nullptr);

    void ApplyTexts() override;
    void ApplyEnabling(const Enabling& enabling) override;
    void ShowLists(ProgramData& data) override;
    void ClearLists() override;
    // The week the game is in stands out.
    void ShowGameDay(int32_t day) override;

    // Shows these weeks (nothing for none): what a take-over of weeks does for the view, from a
    // hero list file or from the game. The list must outlive its use here: call ClearWeeks before
    // it goes.
    void ShowWeeks(const TWeekArray* weeks);
    // The heading row and one empty row.
    void ClearWeeks();

    QTableView& Grid() const { return *sgrWeek_; }
    WeekGridModel& Model() const { return *model_; }

private:
    void FitColumns();

    QGroupBox* grpWeek_ = nullptr;
    QTableView* sgrWeek_ = nullptr;
    WeekGridModel* model_ = nullptr;
};

}  // namespace tarvisk::gui
