// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages' icon views (armies, equipment, spells): a picture above each caption, on a grid of
// equal cells placed left to right, wrapped at the view's width or a fixed number of cells wide.
// Each item is drawn as a tile filling its cell; an item without caption (a free place of the mage
// guild) as a dashed outline, so that the places read as a grid. The cells are never smaller than
// designed and grow with the captions: as wide as the widest word (a word is never broken) and as
// tall as the most lines a caption wraps to, so that no caption is cut in any language.

#include <QListView>
#include <QSize>

namespace tarvisk::gui {

class ImageList;

class IconView : public QListView {
    Q_OBJECT
public:
    // `columns`: that many cells side by side, the view exactly as wide (also while its vertical
    // scroll bar shows); 0 for as many as the view's width takes.
    IconView(const char* name, const ImageList& images, QSize designedCell, int columns, QAbstractItemModel* model,
             QWidget* parent);

signals:
    // The cells took a new size (the items are laid out anew).
    void cellsResized();

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitCells();
    QSize CellForCaptions() const;

    QSize designedCell_;
    int columns_;
};

}  // namespace tarvisk::gui
