#pragma once
// The search group below the development tree (grpFind): the target, the depth, the class filter
// and the find, next and stop buttons. Present and disabled until the search panel is built.

#include <QGroupBox>

namespace tarvisk::gui {

class SearchGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SearchGroup(QWidget* parent = nullptr);

    void ApplyTexts();
};

}  // namespace tarvisk::gui
