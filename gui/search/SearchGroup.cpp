#include "search/SearchGroup.h"

#include "support/QtText.h"

namespace tarvisk::gui {

namespace {
constexpr int kSearchCaption = 46;
constexpr int kDesignedHeight = 60;
}  // namespace

SearchGroup::SearchGroup(QWidget* parent) : QGroupBox(QString::fromUtf8("Поиск"), parent) {
    setObjectName("grpFind");
    setMinimumHeight(kDesignedHeight);
    setEnabled(false);
}

void SearchGroup::ApplyTexts() { setTitle(LangQ(kSearchCaption)); }

}  // namespace tarvisk::gui
