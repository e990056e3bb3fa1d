// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The building blocks the pages share: captioned groups that a list view fills, the hero lists
// with small pictures and captions beside them, and the icon views with a picture above each
// caption (armies, equipment, spells).

#include <QSize>

class QAbstractItemModel;
class QGroupBox;
class QListView;
class QVBoxLayout;
class QWidget;

namespace tarvisk::gui {

class ImageList;

// A group box with its caption before the interface texts are applied.
QGroupBox* NewGroup(const char* name, const char* builtInCaption, QWidget* parent);
// Lays the content out to fill the group.
QVBoxLayout* FillWith(QGroupBox* group, QWidget* content);

// A read-only list of pictures with their captions beside them, one row each (the hero and town
// lists); the selection stays visible when the list loses the focus, and in sight when it is sorted anew.
QListView* NewSmallIconList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent);

// A read-only icon view: pictures of the list's size with their captions below, placed left to
// right and wrapped at the view's width on a grid of cells of this size.
QListView* NewIconView(const char* name, const ImageList& images, QSize cell, QAbstractItemModel* model,
                       QWidget* parent);

}  // namespace tarvisk::gui
