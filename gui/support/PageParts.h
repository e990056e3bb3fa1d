// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The building blocks the pages share: captioned groups that a list view fills, and the hero and
// town lists with small pictures and captions beside them. (The icon views with a picture above
// each caption are IconView.)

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

// A list view of the model's rows with pictures of the image list's size, read-only, one row
// selected at a time.
void SetUpReadOnlyList(QListView& view, const char* name, const ImageList& images, QAbstractItemModel* model);

// A read-only list of pictures with their captions beside them, one row each (the hero and town
// lists); the selection stays visible when the list loses the focus, and in sight when it is sorted anew.
QListView* NewSmallIconList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent);

}  // namespace tarvisk::gui
