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

namespace tarvisk::gui {

namespace {

// Interface texts of the group's controls.
constexpr int kFind = 48;
constexpr int kNext = 49;
constexpr int kStop = 51;
constexpr int kDepth = 59;
constexpr int kConfigure = 62;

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
    btnFindStart = NewButton("btnFindStart", "Найти", this);
    btnFindStart->setFixedSize(kCommandButton);
    row->addWidget(btnFindStart);

    pnlFindElem = new QWidget(this);
    pnlFindElem->setObjectName("pnlFindElem");
    pnlFindElem->setMaximumWidth(kElementsWidest);
    auto* elements = new QHBoxLayout(pnlFindElem);
    elements->setContentsMargins(0, 0, 0, 0);
    elements->setSpacing(8);

    pnlFindSkill = new QWidget(pnlFindElem);
    pnlFindSkill->setObjectName("pnlFindSkill");
    auto* skill = new QHBoxLayout(pnlFindSkill);
    skill->setContentsMargins(0, 0, 0, 0);
    // Over a hundred rows: a part of the name typed finds the target faster than scrolling.
    cbeFindSkill =
        new NarrowingComboBox("cbeFindSkill", kTargetsDropped, QSize(kTargetPicture, kTargetPicture), pnlFindSkill);
    cbeFindSkill->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbeFindSkill->setMinimumContentsLength(12);
    cbeFindSkill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    skill->addWidget(cbeFindSkill);
    elements->addWidget(pnlFindSkill, 1);

    btnFindNext = NewButton("btnFindNext", "Дальше", pnlFindElem);
    btnFindNext->setFixedSize(kCommandButton);
    btnFindStop = NewButton("btnFindStop", "Стоп", pnlFindElem);
    btnFindStop->setFixedSize(kCommandButton);
    btnFindStop->hide();
    BindFindKeys();
    elements->addWidget(btnFindNext);
    elements->addWidget(btnFindStop);

    auto* depth = new QVBoxLayout();
    depth->setSpacing(2);
    lblFindMax = new QLabel(QString::fromUtf8("Глубина:"), pnlFindElem);
    lblFindMax->setObjectName("lblFindMax");
    updFindMax = new UpDown("updFindMax", kLeastSearchDepth, kMostSearchDepth, kDefaultSearchDepth, pnlFindElem);
    depth->addWidget(lblFindMax);
    depth->addWidget(updFindMax);
    elements->addLayout(depth);

    auto* filter = new QVBoxLayout();
    filter->setSpacing(2);
    chkFilter = new QCheckBox(QString::fromUtf8("Фильтр"), pnlFindElem);
    chkFilter->setObjectName("chkFilter");
    chkFilter->setEnabled(false);
    btnFilter = NewButton("btnFilter", "Настроить", pnlFindElem);
    // The button's hint is the filter's summary: shown even while hints are off.
    HintFilter::KeepHints(btnFilter);
    filter->addWidget(chkFilter);
    filter->addWidget(btnFilter);
    elements->addLayout(filter);

    // The elements grow up to their widest; beyond that the room stays on the right.
    row->addWidget(pnlFindElem, 100);
    row->addStretch(1);

    BuildSkippedNotice();
    rows->addWidget(pnlFindSkipped);

    connect(cbeFindSkill, &QComboBox::currentIndexChanged, this, [this](int index) {
        choices_.Select(index);
        emit targetChanged();
    });
    connect(updFindMax, &QSpinBox::valueChanged, this, &SearchGroup::depthChanged);
}

void SearchGroup::BuildSkippedNotice() {
    pnlFindSkipped = new QWidget(this);
    pnlFindSkipped->setObjectName("pnlFindSkipped");
    auto* notice = new QHBoxLayout(pnlFindSkipped);
    notice->setContentsMargins(0, 0, 0, 0);
    lblFindSkipped = new QLabel(pnlFindSkipped);
    lblFindSkipped->setObjectName("lblFindSkipped");
    lblFindSkipped->setWordWrap(true);
    btnFindFromState = NewButton("btnFindFromState", "", pnlFindSkipped);
    notice->addWidget(lblFindSkipped, 1);
    notice->addWidget(btnFindFromState);
    pnlFindSkipped->hide();
}

void SearchGroup::ShowSkippedLevels(int filterStart, int from, int to) {
    pnlFindSkipped->setVisible(from <= to);
    if (from > to) return;
    lblFindSkipped->setText(LangQ(itext::SearchLevelsSkipped)
                                .replace("<Start>", QString::number(filterStart))
                                .replace("<From>", QString::number(from))
                                .replace("<To>", QString::number(to)));
    btnFindFromState->setText(LangQ(itext::SearchFromLevel).replace("<Level>", QString::number(from)));
}

// The keys of a find bar: F3 finds, Shift+F3 finds the next match, Esc stops a running walk. A
// button's key works only while it shows and is enabled, as the commands themselves do. A
// button's new text replaces its key with the text's mnemonic, so the keys are bound again after
// every change of the texts.
void SearchGroup::BindFindKeys() {
    btnFindStart->setShortcut(QKeySequence(Qt::Key_F3));
    btnFindNext->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    btnFindStop->setShortcut(QKeySequence(Qt::Key_Escape));
}

void SearchGroup::ApplyTexts() {
    btnFindStart->setText(LangQ(kFind));
    btnFindNext->setText(LangQ(kNext));
    btnFindStop->setText(LangQ(kStop));
    lblFindMax->setText(LangQ(kDepth));
    chkFilter->setText(LangQ(itext::Filter));
    btnFilter->setText(LangQ(kConfigure));
    BindFindKeys();
    emit textsApplied();
}

void SearchGroup::FillTargets(const TRefArray* db, int heroClass, bool keep) {
    const QSignalBlocker quiet(cbeFindSkill);
    cbeFindSkill->clear();
    if (!db) {
        choices_ = SkillChoiceList();
        return;
    }
    choices_.FillSkillCombo(*db, heroClass, keep);
    for (const SkillChoice& choice : choices_.Rows())
        cbeFindSkill->addItem(pictures_.Icon(choice.ImageIndex()), ToQ(choice.Caption()));
    cbeFindSkill->setCurrentIndex(choices_.Selected());
}

void SearchGroup::SelectTarget(int32_t id, int32_t masteryIndex) {
    SkillChoiceList chosen = choices_;
    chosen.SelectSkillChoice(id, masteryIndex);
    cbeFindSkill->setCurrentIndex(chosen.Selected());
}

void SearchGroup::ShowDepth(int depth) {
    const QSignalBlocker quiet(updFindMax);
    updFindMax->setValue(depth);
}

}  // namespace tarvisk::gui
