// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/WeeksPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "gui/model/CommandState.h"
#include "gui/model/ProgramData.h"
#include "gui/pages/WeekGridModel.h"
#include "gui/support/PageParts.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {
constexpr int kColumnWidths[WeekGridModel::ColumnCount] = {106, 141, 475};
constexpr int kColumnPadding = 12;
}  // namespace

WeeksPage::WeeksPage(QWidget* parent) : TabPage("tbsWeek", "Недели", WindowText::WeekPage, parent) {
    model_ = new WeekGridModel(this);
    grpWeek_ = NewGroup("grpWeek", "", this);
    sgrWeek_ = new QTableView(grpWeek_);
    sgrWeek_->setObjectName("sgrWeek");
    sgrWeek_->setModel(model_);
    sgrWeek_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgrWeek_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgrWeek_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrWeek_->setWordWrap(false);
    sgrWeek_->setAlternatingRowColors(true);
    sgrWeek_->setTextElideMode(Qt::ElideRight);
    sgrWeek_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgrWeek_->verticalHeader()->hide();
    // One line of text per row.
    sgrWeek_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgrWeek_->verticalHeader()->setDefaultSectionSize(sgrWeek_->fontMetrics().height() + 6);
    QHeaderView* headings = sgrWeek_->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setHighlightSections(false);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setStretchLastSection(true);
    for (int column = 0; column < WeekGridModel::ColumnCount; ++column)
        sgrWeek_->setColumnWidth(column, kColumnWidths[column]);
    FillWith(grpWeek_, sgrWeek_)->setContentsMargins(8, 8, 8, 8);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(grpWeek_);
}

void WeeksPage::ApplyTexts() {
    model_->Relabel();
    FitColumns();
}

// The date and the week's name in full: a column is at least as wide as it was designed and wide
// enough for its longest text; the description takes the rest.
void WeeksPage::FitColumns() {
    for (int column : {WeekGridModel::DateColumn, WeekGridModel::WeekColumn}) {
        sgrWeek_->resizeColumnToContents(column);
        sgrWeek_->setColumnWidth(column,
                                 std::max(kColumnWidths[column], sgrWeek_->columnWidth(column) + kColumnPadding));
    }
}

void WeeksPage::ApplyEnabling(const Enabling& enabling) { grpWeek_->setEnabled(enabling.WeekPanels); }

void WeeksPage::ShowLists(ProgramData& data) { ShowWeeks(data.Lists.Weeks.get()); }

void WeeksPage::ClearLists() { ClearWeeks(); }

void WeeksPage::ShowWeeks(const TWeekArray* weeks) {
    model_->SetWeeks(weeks);
    FitColumns();
}

void WeeksPage::ClearWeeks() { model_->SetWeeks(nullptr); }

// The current week's row is bold: its texts may have grown.
void WeeksPage::ShowGameDay(int32_t day) {
    model_->SetGameDay(day);
    FitColumns();
}

}  // namespace tarvisk::gui
