// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/model/TabPage.h"

#include "gui/support/QtText.h"

namespace tarvisk::gui {

TabPage::TabPage(const char* name, const char* builtInCaption, WindowText captionText, QWidget* parent)
    : QWidget(parent), builtInCaption_(QString::fromUtf8(builtInCaption)), captionText_(captionText) {
    setObjectName(name);
}

QString TabPage::Caption() const { return LangQ(captionText_); }

}  // namespace tarvisk::gui
