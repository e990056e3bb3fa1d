#include "pages/PlaceholderPages.h"

namespace tarvisk::gui {

PlaceholderPage::PlaceholderPage(const char* name, const char* builtInCaption, int captionText, QWidget* parent)
    : TabPage(name, builtInCaption, captionText, parent) {
    setEnabled(false);
}

PlaceholderPage* NewArmiesPage(QWidget* parent) {
    return new PlaceholderPage("tbsInven", "Армии и снаряжение", 67, parent);
}

PlaceholderPage* NewTownsPage(QWidget* parent) {
    return new PlaceholderPage("tbsTownSpell", "Города и заклинания", 55, parent);
}

PlaceholderPage* NewWeeksPage(QWidget* parent) { return new PlaceholderPage("tbsWeek", "Недели", 87, parent); }

}  // namespace tarvisk::gui
