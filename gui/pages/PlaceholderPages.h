#pragma once
// The armies and equipment page (tbsInven), the towns and spells page (tbsTownSpell) and the
// weeks page (tbsWeek): present in the page control, empty and disabled until they are built.

#include "pages/TabPage.h"

namespace tarvisk::gui {

class PlaceholderPage : public TabPage {
    Q_OBJECT
public:
    PlaceholderPage(const char* name, const char* builtInCaption, int captionText, QWidget* parent = nullptr);
    bool Available() const override { return false; }
};

PlaceholderPage* NewArmiesPage(QWidget* parent);
PlaceholderPage* NewTownsPage(QWidget* parent);
PlaceholderPage* NewWeeksPage(QWidget* parent);

}  // namespace tarvisk::gui
