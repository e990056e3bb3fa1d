// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/AttributePanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

struct RowDesign {
    const char* Name;
    const char* BuiltIn;  // the caption before the interface texts are applied
    int Text;             // its interface text
};
constexpr std::array<RowDesign, AttributePanel::kRows> kRowDesigns = {{
    {"lblStartAttr", "Текущие:", 6},
    {"lblLevelAttr", "За уровень:", 7},
    {"lblLearnAttr", "За образование:", 8},
    {"lblSkillAttr", "За навыки:", 9},
    {"lblTotalAttr", "Итого:", 10},
}};

struct SignDesign {
    const char* Name;
    const char* BuiltIn;
};
// By internal attribute index: Defence, Offence, Knowledge, Spellpower.
constexpr std::array<SignDesign, kAttributeCount> kSignDesigns = {{
    {"imgAttrDefence", "Защита"},
    {"imgAttrOffence", "Нападение"},
    {"imgAttrKnowledge", "Знание"},
    {"imgAttrSpellpower", "Колдовство"},
}};

constexpr int kSignSize = 14;

}  // namespace

AttributePanel::AttributePanel(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);

    for (int column = 0; column < kAttributeCount; ++column) {
        const int attribute = GameAttributeOrder[column];  // left to right in the game's order
        auto* sign = new QLabel(this);
        sign->setObjectName(kSignDesigns[attribute].Name);
        sign->setToolTip(QString::fromUtf8(kSignDesigns[attribute].BuiltIn));
        sign->setPixmap(AttributeSign(attribute, kSignSize));
        sign->setAlignment(Qt::AlignCenter);
        signs_[attribute] = sign;
        grid->addWidget(sign, 0, column + 1);
    }

    int gridRow = 1;
    for (int row = 0; row < kRows; ++row) {
        if (row == kTotalRow) {
            auto* rule = new QFrame(this);
            rule->setObjectName("bvlAttr");
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            grid->addWidget(rule, gridRow++, 0, 1, kAttributeCount + 1);
        }
        auto* caption = new QLabel(QString::fromUtf8(kRowDesigns[row].BuiltIn), this);
        caption->setObjectName(kRowDesigns[row].Name);
        captions_[row] = caption;
        grid->addWidget(caption, gridRow, 0);
        for (int column = 0; column < kAttributeCount; ++column) {
            const int attribute = GameAttributeOrder[column];
            auto* value = new QLabel(this);
            value->setObjectName(QString("%1%2").arg(kRowDesigns[row].Name).arg(attribute));
            value->setAlignment(Qt::AlignCenter);
            value->setMinimumWidth(kSignSize + 6);
            values_[row][attribute] = value;
            grid->addWidget(value, gridRow, column + 1);
        }
        ++gridRow;
    }
    Clear();
}

void AttributePanel::ShowValue(QLabel& label, int32_t value) {
    label.setText(QString::number(value));
    // A zero is drawn faint; both in the colours of the style's palette (dark themes included).
    QPalette palette = label.parentWidget()->palette();
    if (value == 0) palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label.setPalette(palette);
}

void AttributePanel::ShowState(const THeroItem& state) {
    for (int attribute = 0; attribute < kAttributeCount; ++attribute) {
        for (int group = TAttrItem::StartAttr; group <= TAttrItem::SkillAttr; ++group)
            ShowValue(*values_[group - TAttrItem::StartAttr][attribute], state.AttrPart(attribute, group));
        ShowValue(*values_[kTotalRow][attribute], state.AttrTotal(attribute));
    }
}

void AttributePanel::Clear() {
    for (auto& row : values_)
        for (QLabel* value : row) ShowValue(*value, 0);
}

void AttributePanel::ApplyTexts() {
    for (int row = 0; row < kRows; ++row) captions_[row]->setText(LangQ(kRowDesigns[row].Text));
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        signs_[attribute]->setToolTip(ToQ(AttributeWord(attribute)));
}

}  // namespace tarvisk::gui
