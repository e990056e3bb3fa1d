#include "pages/PageParts.h"

#include <QGroupBox>
#include <QListView>
#include <QVBoxLayout>

#include "support/ImageLists.h"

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

namespace {

QListView* NewReadOnlyList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setIconSize(images.Size());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

}  // namespace

QListView* NewSmallIconList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent) {
    QListView* view = NewReadOnlyList(name, images, model, parent);
    view->setUniformItemSizes(true);
    return view;
}

QListView* NewIconView(const char* name, const ImageList& images, QSize cell, QAbstractItemModel* model,
                       QWidget* parent) {
    QListView* view = NewReadOnlyList(name, images, model, parent);
    view->setViewMode(QListView::IconMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setGridSize(cell);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideRight);
    view->setSpacing(0);
    return view;
}

}  // namespace tarvisk::gui
