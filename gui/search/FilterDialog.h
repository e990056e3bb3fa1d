// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter dialog (TFrmFilter): for every skill at each of its masteries and every perk that a
// hero class can get, whether the search wants it, avoids it or does not care; the level range of
// the search; and named templates of those marks, kept in "Search.ini".
//
// The dialog shows and edits the class filters (search/ClassFilters.h), which the search panel
// keeps for the whole run: the rows show their pending states, which OK confirms and Cancel takes
// back. Rows are shown for one class at a time.

#include <QDialog>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/search/FilterTemplate.h"
#include "gui/support/KeyHelp.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace tarvisk {
class ClassFilters;
class TRefArray;
}  // namespace tarvisk

namespace tarvisk::gui {

class FilterRowView;
class ImageList;
class UserPrompts;

// What a mouse button does to a row's state: the left button makes wanted (or neutral again),
// the right button unwanted (or neutral again); other buttons change nothing.
uint8_t NextFilterState(uint8_t state, Qt::MouseButton button);

class FilterDialog : public QDialog {
    Q_OBJECT
public:
    // The keys of the rows and panels and what they do, for the keyboard help.
    static QList<KeyHelp> KeyHelpRows();

    // The class filters must outlive the dialog.
    FilterDialog(ClassFilters& filters, const ImageList& pictures, UserPrompts& prompts, QWidget* parent = nullptr);
    ~FilterDialog() override;

    // Binds the dialog and the class filters to the reference data and applies the texts of the
    // current language.
    void Bind(const TRefArray& db);
    // The reference data goes: the rows, the class filters and the templates, which refer to its
    // entries, go with it. The templates are read again from their file, against the data bound
    // next, when the dialog next shows.
    void ForgetData();
    // The class the operations below act on (1..8).
    void SetCurrentClass(int heroClass);
    int CurrentClass() const { return class_; }
    // Rebuilds the rows for the current class, keeping the states of its filter.
    void BuildRows();
    // The hero the dialog is opened for: its portrait and its caption.
    void ShowHero(const QPixmap& face, const QString& caption);
    // Sets the level range as the program does: the refusals of the user's changes do not apply.
    void SetLevelRange(int start, int end);
    int StartLevel() const;
    int EndLevel() const;

    // OK's part without closing: the current class's pending states are confirmed and shown.
    void Commit();
    // The confirmed marks of the current class (ClassFilters::Summary).
    QString Summary() const;

    // The rows shown: the state each shows, a click on a row's label as the user makes it, and the
    // row itself, which takes the focus and the keys.
    int RowCount() const { return static_cast<int>(views_.size()); }
    uint8_t ShownState(int row) const;
    QWidget* RowLabel(int row) const;
    QWidget* RowWidget(int row) const;

    const TemplateList& Templates() const { return templates_; }

    QLabel* imgFilterFace = nullptr;
    QGroupBox* grpHeroName = nullptr;
    QSpinBox* updStartlevel = nullptr;
    QSpinBox* updEndLevel = nullptr;
    QComboBox* cmbTemplate = nullptr;
    QToolButton* spbSave = nullptr;
    QToolButton* spbDelete = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildHeroGroup();
    QWidget* BuildTemplateGroup();
    QWidget* BuildRowGroup(QGroupBox*& group, QScrollArea*& box, const char* name, const char* scrollName,
                           const char* builtIn);
    QWidget* BuildCommandGroup();
    QWidget* BuildLegendGroup();
    void ApplyTexts();

    void ShowRow(int row);
    void OnRowClicked(int row, Qt::MouseButton button);
    void StepRows(int row, int step);
    void Revert();
    void OnLevelChanged(QSpinBox* changed, int& kept);

    void LoadTemplates();
    void FillTemplateList();
    void OnTemplateChosen(int item);
    void SaveTemplate();
    void DeleteTemplate();
    void WriteTemplates();
    void UpdateTemplateButtons();

    ClassFilters& filters_;
    const ImageList& pictures_;
    UserPrompts& prompts_;
    const TRefArray* db_ = nullptr;
    int class_ = kFirstHeroClass;
    int shownClass_ = -1;                // the class whose rows are shown; -1: none
    std::vector<FilterRowView*> views_;  // the shown rows, by row number
    int firstPerkRow_ = 0;               // the rows before it show in the skill panel

    bool settingRange_ = false;
    int keptStart_ = 1;
    int keptEnd_ = 1;

    TemplateList templates_;
    bool templatesLoaded_ = false;
    TFilterTemplate* current_ = nullptr;
    std::vector<TFilterTemplate*> listed_;  // the templates of cmbTemplate's items after the first

    QGroupBox* grpTemplate_ = nullptr;
    QGroupBox* grpSkill_ = nullptr;
    QGroupBox* grpPerk_ = nullptr;
    QScrollArea* slbSkill_ = nullptr;
    QScrollArea* slbPerk_ = nullptr;
    QLabel* lblStartLevel_ = nullptr;
    QLabel* lblEndLevel_ = nullptr;
    QLabel* imgMouseLeft_ = nullptr;  // the legend's buttons: their hints name the keys that act as them
    QLabel* imgMouseRight_ = nullptr;
};

}  // namespace tarvisk::gui
