// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/PageParts.h"

#include <QGroupBox>
#include <QListView>
#include <QVBoxLayout>

#include "gui/support/ImageLists.h"

namespace tarvisk::gui {

QGroupBox* NewGroup(const char* name, const char* builtInCaption, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(builtInCaption), parent);
    group->setObjectName(name);
    return group;
}

QVBoxLayout* FillWith(QGroupBox* group, QWidget* content) {
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(content);
    return layout;
}

void SetUpReadOnlyList(QListView& view, const char* name, const ImageList& images, QAbstractItemModel* model) {
    view.setObjectName(name);
    view.setModel(model);
    view.setIconSize(images.Size());
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
}

QListView* NewSmallIconList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QListView(parent);
    SetUpReadOnlyList(*view, name, images, model);
    view->setUniformItemSizes(true);
    // The selected row stays in sight when the list is sorted anew (a language switch).
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, [view] { view->scrollTo(view->currentIndex()); });
    return view;
}

}  // namespace tarvisk::gui
