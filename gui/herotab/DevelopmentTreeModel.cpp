// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/DevelopmentTreeModel.h"

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "gui/support/ImageLists.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// The choice's description; a choice that carries the ">>" mark also says what the mark means.
QString ChoiceHint(const THeroItem& state, bool ultimatePathMark) {
    QString hint = ToQ(ChoiceDescription(state));
    if (ultimatePathMark && state.Db().OnUltimatePath(state.Choice, state.HeroClass))
        hint += "\n\n" + LangQ(WindowText::UltimatePathHint);
    return hint;
}

}  // namespace

DevelopmentTreeModel::DevelopmentTreeModel(const ImageList& pictures, QObject* parent)
    : QAbstractItemModel(parent), pictures_(pictures) {}

DevelopmentTreeModel::~DevelopmentTreeModel() = default;

void DevelopmentTreeModel::ShowHero(THeroItem& hero) {
    Clear();
    beginInsertRows({}, 0, 0);
    top_ = std::make_unique<Row>();
    top_->State = &hero;
    top_->Found = true;
    totalRows_ = 1;
    endInsertRows();
    Build(*top_, 1);
}

void DevelopmentTreeModel::Clear() {
    if (!top_) return;
    beginResetModel();
    top_->State->FreeChildren();
    top_.reset();
    totalRows_ = 0;
    endResetModel();
}

THeroItem* DevelopmentTreeModel::ShownHero() const { return top_ ? top_->State : nullptr; }

void DevelopmentTreeModel::BuildTree(const QModelIndex& index, int depth) {
    if (Row* row = RowAt(index)) Build(*row, depth);
}

void DevelopmentTreeModel::Build(Row& row, int depth) {
    if (depth <= 0 || !StateOf(row)) return;
    THeroItem& state = *StateOf(row);
    state.GenerateOffers();
    state.ExpandChildren();
    if (row.Children.empty()) {
        beginInsertRows(IndexOf(row), 0, kOffersPerLevelUp - 1);
        row.Children.reserve(kOffersPerLevelUp);
        for (int offer = 1; offer <= kOffersPerLevelUp; ++offer) {
            auto child = std::make_unique<Row>();
            child->Parent = &row;
            child->Number = offer - 1;
            row.Children.push_back(std::move(child));
        }
        totalRows_ += kOffersPerLevelUp;
        endInsertRows();
    }
    for (auto& child : row.Children) Build(*child, depth - 1);
}

QModelIndex DevelopmentTreeModel::IndexAlongPath(const std::vector<int>& offers) {
    if (!top_) return {};
    Row* row = top_.get();
    for (int offer : offers) {
        if (offer < 1 || offer > kOffersPerLevelUp) return {};
        Build(*row, 1);
        row = row->Children[offer - 1].get();
        if (!StateOf(*row)) return {};
    }
    Build(*row, 1);
    return IndexOf(*row);
}

THeroItem* DevelopmentTreeModel::StateAt(const QModelIndex& index) const {
    Row* row = RowAt(index);
    return row ? StateOf(*row) : nullptr;
}

bool DevelopmentTreeModel::IsPlaceholder(const QModelIndex& index) const {
    Row* row = RowAt(index);
    return row && !StateOf(*row);
}

void DevelopmentTreeModel::SetCaptionOptions(bool ultimatePathMark, bool levelSuffix) {
    ultimatePathMark_ = ultimatePathMark;
    levelSuffix_ = levelSuffix;
    Relabel();
}

void DevelopmentTreeModel::Relabel() {
    if (!top_) return;
    // Every caption changes and no row moves. Telling the views that the layout changed makes
    // them ask for what they show once, where a change per row would cost each view a lookup per
    // row in a large tree.
    emit layoutAboutToBeChanged({}, NoLayoutChangeHint);
    emit layoutChanged({}, NoLayoutChangeHint);
}

int64_t DevelopmentTreeModel::TotalRows() const { return totalRows_; }

DevelopmentTreeModel::Row* DevelopmentTreeModel::RowAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Row*>(index.internalPointer()) : nullptr;
}

QModelIndex DevelopmentTreeModel::IndexOf(const Row& row) const {
    return createIndex(row.Number, 0, const_cast<Row*>(&row));
}

QModelIndex DevelopmentTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row == 0 && top_ ? IndexOf(*top_) : QModelIndex();
    const Row* above = RowAt(parent);
    return row < static_cast<int>(above->Children.size()) ? IndexOf(*above->Children[row]) : QModelIndex();
}

QModelIndex DevelopmentTreeModel::parent(const QModelIndex& index) const {
    const Row* row = RowAt(index);
    return row && row->Parent ? IndexOf(*row->Parent) : QModelIndex();
}

int DevelopmentTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return top_ ? 1 : 0;
    if (parent.column() != 0) return 0;
    return static_cast<int>(RowAt(parent)->Children.size());
}

int DevelopmentTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool DevelopmentTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

THeroItem* DevelopmentTreeModel::StateOf(const Row& row) const {
    if (!row.Found) {
        THeroItem* above = StateOf(*row.Parent);
        row.State = above ? above->Child(row.Number + 1) : nullptr;
        row.Found = true;
    }
    return row.State;
}

QVariant DevelopmentTreeModel::Picture(const Row& row) const {
    const THeroItem* state = StateOf(row);
    if (!state) return pictures_.Icon(top_->State->Db().NoSkillImage());
    return pictures_.Icon(state->IsRoot() ? FaceImageIndex(*state) : ChoiceImageIndex(*state));
}

QVariant DevelopmentTreeModel::data(const QModelIndex& index, int role) const {
    const Row* row = RowAt(index);
    if (!row) return {};
    THeroItem* state = StateOf(*row);
    switch (role) {
        case Qt::DisplayRole:
            return state ? ToQ(NodeCaption(*state, ultimatePathMark_, levelSuffix_)) : LangQ(itext::Placeholder);
        case Qt::DecorationRole: return Picture(*row);
        case Qt::ToolTipRole:
            return state && !IsNone(state->Choice) ? ChoiceHint(*state, ultimatePathMark_) : QVariant();
        case StateRole: return QVariant::fromValue(static_cast<void*>(state));
        default: return {};
    }
}

Qt::ItemFlags DevelopmentTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tarvisk::gui
