// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/SearchGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "gui/search/UpDown.h"
#include "gui/support/Hints.h"
#include "gui/support/ImageLists.h"
#include "gui/support/NarrowingComboBox.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// Interface texts of the group's controls.

constexpr QSize kCommandButton(60, 35);
constexpr int kElementsWidest = 500;
constexpr int kTargetPicture = 24;
constexpr int kTargetsDropped = 8;

QPushButton* NewButton(const char* name, const char* builtIn, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(builtIn), parent);
    button->setObjectName(name);
    button->setEnabled(false);
    return button;
}

}  // namespace

SearchGroup::SearchGroup(const ImageList& pictures, QWidget* parent)
    : QGroupBox(QString::fromUtf8("Поиск"), parent), pictures_(pictures) {
    setObjectName("grpFind");
    setEnabled(false);
    BuildControls();
}

void SearchGroup::BuildControls() {
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 4, 8, 6);
    rows->setSpacing(4);
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    rows->addLayout(row);
    btnFindStart_ = NewButton("btnFindStart", "Найти", this);
    btnFindStart_->setFixedSize(kCommandButton);
    row->addWidget(btnFindStart_);

    pnlFindElem_ = new QWidget(this);
    pnlFindElem_->setObjectName("pnlFindElem");
    pnlFindElem_->setMaximumWidth(kElementsWidest);
    auto* elements = new QHBoxLayout(pnlFindElem_);
    elements->setContentsMargins(0, 0, 0, 0);
    elements->setSpacing(8);

    pnlFindSkill_ = new QWidget(pnlFindElem_);
    pnlFindSkill_->setObjectName("pnlFindSkill");
    auto* skill = new QHBoxLayout(pnlFindSkill_);
    skill->setContentsMargins(0, 0, 0, 0);
    // Over a hundred rows: a part of the name typed finds the target faster than scrolling.
    cbeFindSkill_ =
        new NarrowingComboBox("cbeFindSkill", kTargetsDropped, QSize(kTargetPicture, kTargetPicture), pnlFindSkill_);
    cbeFindSkill_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbeFindSkill_->setMinimumContentsLength(12);
    cbeFindSkill_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    skill->addWidget(cbeFindSkill_);
    elements->addWidget(pnlFindSkill_, 1);

    btnFindNext_ = NewButton("btnFindNext", "Дальше", pnlFindElem_);
    btnFindNext_->setFixedSize(kCommandButton);
    btnFindStop_ = NewButton("btnFindStop", "Стоп", pnlFindElem_);
    btnFindStop_->setFixedSize(kCommandButton);
    btnFindStop_->hide();
    BindFindKeys();
    elements->addWidget(btnFindNext_);
    elements->addWidget(btnFindStop_);

    auto* depth = new QVBoxLayout();
    depth->setSpacing(2);
    lblFindMax_ = new QLabel(QString::fromUtf8("Глубина:"), pnlFindElem_);
    lblFindMax_->setObjectName("lblFindMax");
    updFindMax_ = new UpDown("updFindMax", kLeastSearchDepth, kMostSearchDepth, kDefaultSearchDepth, pnlFindElem_);
    depth->addWidget(lblFindMax_);
    depth->addWidget(updFindMax_);
    elements->addLayout(depth);

    auto* filter = new QVBoxLayout();
    filter->setSpacing(2);
    chkFilter_ = new QCheckBox(QString::fromUtf8("Фильтр"), pnlFindElem_);
    chkFilter_->setObjectName("chkFilter");
    chkFilter_->setEnabled(false);
    btnFilter_ = NewButton("btnFilter", "Настроить", pnlFindElem_);
    // The button's hint is the filter's summary: shown even while hints are off.
    HintFilter::KeepHints(btnFilter_);
    filter->addWidget(chkFilter_);
    filter->addWidget(btnFilter_);
    elements->addLayout(filter);

    // The elements grow up to their widest; beyond that the room stays on the right.
    row->addWidget(pnlFindElem_, 100);
    row->addStretch(1);

    BuildSkippedNotice();
    rows->addWidget(pnlFindSkipped_);

    connect(cbeFindSkill_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choices_.Select(index);
        emit targetChanged();
    });
    connect(updFindMax_, &QSpinBox::valueChanged, this, &SearchGroup::depthChanged);
    // F3 pressed in the depth box searches with the depth typed there.
    connect(btnFindStart_, &QPushButton::clicked, this, [this] {
        ConfirmTypedDepth();
        emit findClicked();
    });
    connect(btnFindNext_, &QPushButton::clicked, this, &SearchGroup::nextClicked);
    connect(btnFindStop_, &QPushButton::clicked, this, &SearchGroup::stopClicked);
    connect(btnFilter_, &QPushButton::clicked, this, &SearchGroup::filterClicked);
    connect(chkFilter_, &QCheckBox::clicked, this, &SearchGroup::filterSwitched);
}

void SearchGroup::Show(const SearchGroupState& state) {
    for (QWidget* choice : {pnlFindSkill_, static_cast<QWidget*>(chkFilter_)}) choice->setEnabled(state.Choices);
    updFindMax_->setEnabled(state.Depth);
    btnFindStart_->setEnabled(state.Find);
    btnFindFromState_->setEnabled(state.Find);
    btnFindNext_->setVisible(!state.Running);
    btnFindNext_->setEnabled(!state.Running && state.Next);
    btnFindStop_->setVisible(state.Running);
    btnFindStop_->setEnabled(state.Running);
    btnFilter_->setEnabled(state.FilterButton);
}

bool SearchGroup::FilterOn() const { return chkFilter_->isChecked(); }

void SearchGroup::SetFilterOn(bool on) { chkFilter_->setChecked(on); }

QString SearchGroup::FilterSummary() const { return btnFilter_->toolTip(); }

void SearchGroup::SetFilterSummary(const QString& summary) { btnFilter_->setToolTip(summary); }

void SearchGroup::BuildSkippedNotice() {
    pnlFindSkipped_ = new QWidget(this);
    pnlFindSkipped_->setObjectName("pnlFindSkipped");
    auto* notice = new QHBoxLayout(pnlFindSkipped_);
    notice->setContentsMargins(0, 0, 0, 0);
    lblFindSkipped_ = new QLabel(pnlFindSkipped_);
    lblFindSkipped_->setObjectName("lblFindSkipped");
    lblFindSkipped_->setWordWrap(true);
    btnFindFromState_ = NewButton("btnFindFromState", "", pnlFindSkipped_);
    connect(btnFindFromState_, &QPushButton::clicked, this, [this] {
        ConfirmTypedDepth();
        emit findFromStateClicked();
    });
    notice->addWidget(lblFindSkipped_, 1);
    notice->addWidget(btnFindFromState_);
    pnlFindSkipped_->hide();
}

void SearchGroup::ShowSkippedLevels(int filterStart, int from, int to) {
    pnlFindSkipped_->setVisible(from <= to);
    if (from > to) return;
    lblFindSkipped_->setText(LangQ(WindowText::SearchLevelsSkipped)
                                 .replace("<Start>", QString::number(filterStart))
                                 .replace("<From>", QString::number(from))
                                 .replace("<To>", QString::number(to)));
    btnFindFromState_->setText(LangQ(WindowText::SearchFromLevel).replace("<Level>", QString::number(from)));
}

// The keys of a find bar: F3 finds, Shift+F3 finds the next match, Esc stops a running walk. A
// button's key works only while it shows and is enabled, as the commands themselves do. A
// button's new text replaces its key with the text's mnemonic, so the keys are bound again after
// every change of the texts.
void SearchGroup::BindFindKeys() {
    btnFindStart_->setShortcut(QKeySequence(Qt::Key_F3));
    btnFindNext_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    btnFindStop_->setShortcut(QKeySequence(Qt::Key_Escape));
}

void SearchGroup::ApplyTexts() {
    btnFindStart_->setText(LangQ(WindowText::Find));
    btnFindNext_->setText(LangQ(WindowText::FindNext));
    btnFindStop_->setText(LangQ(WindowText::StopSearch));
    lblFindMax_->setText(LangQ(WindowText::Depth));
    chkFilter_->setText(LangQ(WindowText::Filter));
    btnFilter_->setText(LangQ(WindowText::Configure));
    BindFindKeys();
    emit textsApplied();
}

void SearchGroup::FillTargets(const TRefArray* db, int heroClass, bool keep) {
    const QSignalBlocker quiet(cbeFindSkill_);
    cbeFindSkill_->clear();
    if (!db) {
        choices_ = SkillChoiceList();
        return;
    }
    choices_.FillSkillCombo(*db, heroClass, keep);
    for (const SkillChoice& choice : choices_.Rows())
        cbeFindSkill_->addItem(pictures_.Icon(choice.ImageIndex()), ToQ(choice.Caption()));
    cbeFindSkill_->setCurrentIndex(choices_.Selected());
}

void SearchGroup::SelectTarget(int32_t id, int32_t masteryIndex) {
    SkillChoiceList chosen = choices_;
    chosen.SelectSkillChoice(id, masteryIndex);
    cbeFindSkill_->setCurrentIndex(chosen.Selected());
}

void SearchGroup::ShowDepth(int depth) {
    const QSignalBlocker quiet(updFindMax_);
    updFindMax_->setValue(depth);
}

void SearchGroup::ConfirmTypedDepth() { updFindMax_->interpretText(); }

}  // namespace tarvisk::gui
