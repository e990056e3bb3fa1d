// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The development tree of the selected hero as rows of a tree view. The core owns the hero states
// and draws their offers; the model holds rows of its own that point at those states, one row per
// offer of a drawn level-up: a hero-state row when the offer is taken, a placeholder row when the
// offer is empty. Rows are added on demand (BuildTree), as the player opens the tree.

#include <QAbstractItemModel>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class ImageList;

class DevelopmentTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { StateRole = Qt::UserRole + 1 };

    explicit DevelopmentTreeModel(const ImageList& pictures, QObject* parent = nullptr);
    ~DevelopmentTreeModel() override;

    // The hero as the tree's only top-level row, with a row for each offer of its next level-up.
    void ShowHero(THeroItem& hero);
    // No rows. The shown hero's states below the hero are freed as well: their offers stay drawn,
    // so showing the hero again rebuilds them exactly.
    void Clear();
    THeroItem* ShownHero() const;

    // Draws the offers of the row's state and of its offers' states, depth levels down, and adds
    // the rows that are missing (depth 1: one row per offer; 2: their offers' rows as well).
    // Nothing for a placeholder. Errors of the level-up rules propagate; rows added before stay.
    void BuildTree(const QModelIndex& index, int depth);
    // The row reached from the hero's row by taking these offers (1..4 each), with the rows on the
    // way built as needed; an invalid index when the path takes an empty offer.
    QModelIndex IndexAlongPath(const std::vector<int>& offers);

    // The hero state a row shows; nullptr for a placeholder row or an invalid index.
    THeroItem* StateAt(const QModelIndex& index) const;
    bool IsPlaceholder(const QModelIndex& index) const;

    // The two caption options: the mark of the path to the class's ultimate ability and the level
    // suffix. Every row is captioned anew.
    void SetCaptionOptions(bool ultimatePathMark, bool levelSuffix);
    // Every row captioned anew (after a language switch).
    void Relabel();

    // All rows, the hero's included.
    int64_t TotalRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        // The row's node, looked up when first needed: rows are made a level ahead of what is
        // shown (so that a row shows whether it opens), and reaching a node finishes its level-up,
        // which the rows of a node never opened do without.
        mutable THeroItem* State = nullptr;  // once found, nullptr: the placeholder of an empty offer
        mutable bool Found = false;
        Row* Parent = nullptr;
        int Number = 0;  // position under the parent: the offer number - 1
        std::vector<std::unique_ptr<Row>> Children;
    };

    Row* RowAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const Row& row) const;
    void Build(Row& row, int depth);
    QVariant Picture(const Row& row) const;
    THeroItem* StateOf(const Row& row) const;

    const ImageList& pictures_;
    std::unique_ptr<Row> top_;
    int64_t totalRows_ = 0;
    bool ultimatePathMark_ = true;
    bool levelSuffix_ = true;
};

}  // namespace tarvisk::gui
