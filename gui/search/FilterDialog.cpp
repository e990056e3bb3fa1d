// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/FilterDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>

#include "core/foundation/Constants.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/refdata/RefArray.h"
#include "core/search/ClassFilters.h"
#include "core/search/SkillPickers.h"
#include "gui/search/UpDown.h"
#include "gui/support/Colours.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/ImageLists.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// Interface texts of the dialog.

constexpr QSize kClientSize(645, 507);
constexpr int kMarkSize = 16;
constexpr int kRowGap = 5;     // between the pictures of neighbouring rows
constexpr int kFrameRoom = 2;  // of that, above and below a row's pictures
constexpr int kFacePicture = 32;
constexpr int kLegendPicture = 24;

QColor StateColour(uint8_t state, const QPalette& palette) {
    switch (state) {
        case MustNotHave: return UnwantedColour(palette);
        case MustHave: return WantedColour(palette);
        default: return palette.color(QPalette::Text);
    }
}

MarkPicture StateMark(uint8_t state) {
    switch (state) {
        case MustNotHave: return MarkPicture::Unwanted;
        case MustHave: return MarkPicture::Wanted;
        default: return MarkPicture::Neutral;
    }
}

QLabel* PictureLabel(const QPixmap& picture, const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    return label;
}

QString Bracketed(WindowText text, const std::string& name) { return LangQ(text) + " [" + ToQ(name) + "] ?"; }

// The keys of a focused row, each standing for a mouse button: Space for the left one, "-" and
// Delete (the keys that take something away) for the right one.
constexpr std::array<Qt::Key, 1> kLeftButtonKeys = {Qt::Key_Space};
constexpr std::array<Qt::Key, 2> kRightButtonKeys = {Qt::Key_Minus, Qt::Key_Delete};

template <size_t N>
bool IsOneOf(int key, const std::array<Qt::Key, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The mouse button a key press on a row stands for; NoButton for any other key.
Qt::MouseButton ButtonOfKey(const QKeyEvent& event) {
    // The keypad's minus is a minus all the same; with Ctrl, Alt or Shift a key means something else.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return Qt::NoButton;
    if (IsOneOf(event.key(), kLeftButtonKeys)) return Qt::LeftButton;
    if (IsOneOf(event.key(), kRightButtonKeys)) return Qt::RightButton;
    return Qt::NoButton;
}

// The keys that step through a panel's rows, one row or to either end.
constexpr std::array<Qt::Key, 2> kStepKeys = {Qt::Key_Up, Qt::Key_Down};
constexpr std::array<Qt::Key, 2> kEndKeys = {Qt::Key_Home, Qt::Key_End};

}  // namespace

QList<KeyHelp> FilterDialog::KeyHelpRows() {
    return {{KeyNames(std::array{Qt::Key_Tab}), LangQ(WindowText::FilterPanelKeys)},
            {KeyNames(kStepKeys), LangQ(WindowText::FilterStepRows)},
            {KeyNames(kEndKeys), LangQ(WindowText::FilterEndRows)},
            {KeyNames(kLeftButtonKeys), LangQ(WindowText::FilterWantedKeys)},
            {KeyNames(kRightButtonKeys), LangQ(WindowText::FilterUnwantedKeys)}};
}

uint8_t NextFilterState(uint8_t state, Qt::MouseButton button) {
    if (button == Qt::LeftButton) return state == MustHave ? NoCondition : MustHave;
    if (button == Qt::RightButton) return state == MustNotHave ? NoCondition : MustNotHave;
    return state;
}

// One row of a class filter: its mark, the entry's picture at the row's mastery and its name in
// the colour of the mark. A press on any of them changes the row's state; so do the keys that
// stand for the buttons while the row has the focus, and Up and Down step to the neighbouring rows.
class FilterRowView : public QWidget {
public:
    FilterRowView(int row, const QPixmap& picture, QWidget* parent, std::function<void(Qt::MouseButton)> pressed,
                  std::function<void(int)> stepped)
        : QWidget(parent), pressed_(std::move(pressed)), stepped_(std::move(stepped)) {
        const QString number = QString::number(row);
        setObjectName("rowFilter" + number);
        // A click focuses the row; Tab reaches one row of each panel (see focusInEvent).
        setFocusPolicy(Qt::ClickFocus);
        auto* layout = new QHBoxLayout(this);
        // Room for the focus frame around the row's pictures.
        layout->setContentsMargins(5, kFrameRoom, kFrameRoom, kFrameRoom);
        layout->setSpacing(5);
        mark_ = PictureLabel({}, "imcFilter" + number, this);
        label_ = new QLabel(this);
        label_->setObjectName("lblFilter" + number);
        for (QLabel* part : {mark_, PictureLabel(picture, "imgFilter" + number, this), label_}) {
            layout->addWidget(part);
            part->installEventFilter(this);
        }
        layout->addStretch(1);
    }

    void Show(uint8_t state, const QString& caption) {
        mark_->setPixmap(MarkIcon(StateMark(state)).pixmap(kMarkSize));
        // On the white rows a label draws with the text colour, elsewhere with the window's.
        QPalette palette = label_->parentWidget()->palette();
        const QColor colour = StateColour(state, palette);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        label_->setPalette(palette);
        label_->setText(caption);
    }
    QLabel* Label() const { return label_; }

    // The row Tab stops at in its panel.
    void MakeTabStop() {
        for (auto* row : parentWidget()->findChildren<FilterRowView*>(Qt::FindDirectChildrenOnly))
            row->setFocusPolicy(row == this ? Qt::StrongFocus : Qt::ClickFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return QWidget::eventFilter(watched, event);
        pressed_(static_cast<QMouseEvent*>(event)->button());
        return true;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!ActOnKey(*event)) {
            QWidget::keyPressEvent(event);
            return;
        }
        // The window is used from the keyboard now: styles draw focus frames from then on.
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        update();
    }

    // Tab comes back to the row the user left, not to the panel's first.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        MakeTabStop();
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!hasFocus()) return;
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = palette().color(QPalette::Base);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }

private:
    bool ActOnKey(const QKeyEvent& event) {
        const bool plain = event.modifiers() == Qt::NoModifier;
        if (const Qt::MouseButton button = ButtonOfKey(event); button != Qt::NoButton) pressed_(button);
        else if (plain && event.key() == kStepKeys[0]) stepped_(-1);
        else if (plain && event.key() == kStepKeys[1]) stepped_(1);
        // Past either end of any panel: the step stops at its first or last row.
        else if (plain && event.key() == kEndKeys[0]) stepped_(-std::numeric_limits<int>::max());
        else if (plain && event.key() == kEndKeys[1]) stepped_(std::numeric_limits<int>::max());
        else return false;
        return true;
    }

    std::function<void(Qt::MouseButton)> pressed_;
    std::function<void(int)> stepped_;
    QLabel* mark_ = nullptr;
    QLabel* label_ = nullptr;
};

FilterDialog::FilterDialog(ClassFilters& filters, const ImageList& pictures, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      filters_(filters), pictures_(pictures), prompts_(prompts) {
    setObjectName("TFrmFilter");
    setWindowTitle(QString::fromUtf8("Фильтр"));
    setFixedSize(kClientSize);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    grid->addWidget(BuildHeroGroup(), 0, 0);
    grid->addWidget(BuildTemplateGroup(), 0, 1);
    grid->addWidget(BuildRowGroup(grpSkill_, slbSkill_, "grpSkill", "slbSkill", "Навыки"), 1, 0);
    grid->addWidget(BuildRowGroup(grpPerk_, slbPerk_, "grpPerk", "slbPerk", "Умения"), 1, 1);
    grid->addWidget(BuildCommandGroup(), 2, 0);
    grid->addWidget(BuildLegendGroup(), 2, 1);
    grid->setRowStretch(1, 1);
}

FilterDialog::~FilterDialog() = default;

// ---------------------------------------------------------------------------------------------
// Building

QWidget* FilterDialog::BuildHeroGroup() {
    grpHeroName = new QGroupBox(QString::fromUtf8("Имя"), this);
    grpHeroName->setObjectName("grpHeroName");
    auto* row = new QHBoxLayout(grpHeroName);
    imgFilterFace = new QLabel(grpHeroName);
    imgFilterFace->setObjectName("imgFilterFace");
    imgFilterFace->setFixedSize(kFacePicture, kFacePicture);
    row->addWidget(imgFilterFace);
    row->addStretch(1);
    lblStartLevel_ = new QLabel(QString::fromUtf8("Уровень с"), grpHeroName);
    lblStartLevel_->setObjectName("lblStartLevel");
    updStartlevel = new UpDown("updStartlevel", kFirstHeroLevel, kMaxHeroLevel, kFirstHeroLevel, grpHeroName);
    lblEndLevel_ = new QLabel(QString::fromUtf8("по"), grpHeroName);
    lblEndLevel_->setObjectName("lblEndLevel");
    updEndLevel = new UpDown("updEndLevel", kFirstHeroLevel, kMaxHeroLevel, kFirstHeroLevel, grpHeroName);
    for (QWidget* widget : {static_cast<QWidget*>(lblStartLevel_), static_cast<QWidget*>(updStartlevel),
                            static_cast<QWidget*>(lblEndLevel_), static_cast<QWidget*>(updEndLevel)})
        row->addWidget(widget);
    connect(updStartlevel, &QSpinBox::valueChanged, this, [this] { OnLevelChanged(updStartlevel, keptStart_); });
    connect(updEndLevel, &QSpinBox::valueChanged, this, [this] { OnLevelChanged(updEndLevel, keptEnd_); });
    return grpHeroName;
}

QWidget* FilterDialog::BuildTemplateGroup() {
    grpTemplate_ = new QGroupBox(QString::fromUtf8("Шаблоны"), this);
    grpTemplate_->setObjectName("grpTemplate");
    auto* row = new QHBoxLayout(grpTemplate_);
    cmbTemplate = new QComboBox(grpTemplate_);
    cmbTemplate->setObjectName("cmbTemplate");
    cmbTemplate->addItem(QString::fromUtf8("<Новый шаблон>"));
    row->addWidget(cmbTemplate, 1);
    spbSave = new QToolButton(grpTemplate_);
    spbSave->setObjectName("spbSave");
    spbSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    spbDelete = new QToolButton(grpTemplate_);
    spbDelete->setObjectName("spbDelete");
    spbDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    row->addWidget(spbSave);
    row->addWidget(spbDelete);
    connect(cmbTemplate, &QComboBox::activated, this, &FilterDialog::OnTemplateChosen);
    connect(spbSave, &QToolButton::clicked, this, &FilterDialog::SaveTemplate);
    connect(spbDelete, &QToolButton::clicked, this, &FilterDialog::DeleteTemplate);
    return grpTemplate_;
}

QWidget* FilterDialog::BuildRowGroup(QGroupBox*& group, QScrollArea*& box, const char* name, const char* scrollName,
                                     const char* builtIn) {
    group = new QGroupBox(QString::fromUtf8(builtIn), this);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    box = new QScrollArea(group);
    box->setObjectName(scrollName);
    box->setWidgetResizable(true);
    box->setBackgroundRole(QPalette::Base);
    // The rows take the focus and the keys; the box scrolls to the focused row.
    box->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(box);
    return group;
}

QWidget* FilterDialog::BuildCommandGroup() {
    auto* group = new QGroupBox(this);
    group->setObjectName("grpCommand");
    auto* row = new QHBoxLayout(group);
    btnOk = new QPushButton("Ok", group);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnClear = new QPushButton(QString::fromUtf8("Очистить"), group);
    btnClear->setObjectName("btnClear");
    btnClear->setAutoDefault(false);
    btnCancel = new QPushButton(QString::fromUtf8("Отмена"), group);
    btnCancel->setObjectName("btnCancel");
    btnCancel->setAutoDefault(false);
    for (QPushButton* button : {btnOk, btnClear, btnCancel}) row->addWidget(button);
    connect(btnOk, &QPushButton::clicked, this, &FilterDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &FilterDialog::reject);
    connect(btnClear, &QPushButton::clicked, this, [this] {
        filters_.ClearPending(class_);
        for (int row = 0; row < RowCount(); ++row) ShowRow(row);
        UpdateTemplateButtons();
    });
    return group;
}

QWidget* FilterDialog::BuildLegendGroup() {
    auto* group = new QGroupBox(this);
    group->setObjectName("grpInfo");
    auto* row = new QHBoxLayout(group);
    const auto legend = [&](LegendPicture picture, const char* name) {
        QLabel* label = PictureLabel(LegendPixmap(picture, kLegendPicture), name, group);
        row->addWidget(label);
        return label;
    };
    const auto mark = [&](MarkPicture picture, const char* name) {
        row->addWidget(PictureLabel(MarkIcon(picture).pixmap(kLegendPicture), name, group));
    };
    imgMouseLeft_ = legend(LegendPicture::MouseLeft, "imgMouseLeft");
    legend(LegendPicture::Arrow, "imgLeftArrow");
    mark(MarkPicture::Wanted, "imgFilterYes");
    row->addStretch(1);
    imgMouseRight_ = legend(LegendPicture::MouseRight, "imgMouseRight");
    legend(LegendPicture::Arrow, "imgRightArrow");
    mark(MarkPicture::Unwanted, "imgFilterNo");
    return group;
}

void FilterDialog::Bind(const TRefArray& db) {
    db_ = &db;
    filters_.Bind(db);
    ApplyTexts();
}

void FilterDialog::ForgetData() {
    views_.clear();
    for (QScrollArea* box : {slbSkill_, slbPerk_}) delete box->takeWidget();
    shownClass_ = -1;
    filters_.Forget();
    current_ = nullptr;
    templates_.clear();
    templatesLoaded_ = false;
    FillTemplateList();
    db_ = nullptr;
}

void FilterDialog::ApplyTexts() {
    setWindowTitle(LangQ(WindowText::Filter));
    grpTemplate_->setTitle(LangQ(WindowText::Templates));
    grpSkill_->setTitle(LangQ(WindowText::FilterSkills));
    grpPerk_->setTitle(LangQ(WindowText::FilterPerks));
    lblStartLevel_->setText(LangQ(WindowText::LevelFrom));
    lblEndLevel_->setText(LangQ(WindowText::LevelTo));
    btnOk->setText(LangQ(WindowText::FilterOk));
    btnCancel->setText(LangQ(WindowText::FilterCancel));
    btnClear->setText(LangQ(WindowText::FilterClear));
    cmbTemplate->setItemText(0, "<" + LangQ(WindowText::NewTemplate) + ">");
    for (int row = 0; row < RowCount(); ++row) ShowRow(row);
    // The keys that act as the buttons, named in the language Qt's own texts now have.
    imgMouseLeft_->setToolTip(KeyNames(kLeftButtonKeys));
    imgMouseRight_->setToolTip(KeyNames(kRightButtonKeys));
}

void FilterDialog::ShowHero(const QPixmap& face, const QString& caption) {
    imgFilterFace->setPixmap(face);
    grpHeroName->setTitle(caption);
}

// ---------------------------------------------------------------------------------------------
// Class filters and rows

void FilterDialog::SetCurrentClass(int heroClass) { class_ = heroClass; }

void FilterDialog::BuildRows() {
    if (!db_) return;
    // The rows of the class shown before go with their widgets; their states stay in the filter.
    views_.clear();
    for (QScrollArea* box : {slbSkill_, slbPerk_}) delete box->takeWidget();
    const FilterPanels panels = filters_.BuildRows(class_);
    const TMemArray& rows = filters_.Rows(class_);
    shownClass_ = class_;

    std::array<QWidget*, 2> content{};
    std::array<QVBoxLayout*, 2> columns{};
    for (int panel = 0; panel < 2; ++panel) {
        content[panel] = new QWidget();
        content[panel]->setObjectName(panel == 0 ? "pnlSkillRows" : "pnlPerkRows");
        columns[panel] = new QVBoxLayout(content[panel]);
        columns[panel]->setContentsMargins(0, 4, 0, 4);
        columns[panel]->setSpacing(kRowGap - 2 * kFrameRoom);
    }
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int panel = row < panels.SkillRows ? 0 : 1;
        const TFilterRow& filterRow = rows[static_cast<size_t>(row)];
        const QPixmap picture = pictures_.Pixmap(filterRow.Entry->PictureIndex(filterRow.LevelIndex));
        auto* view = new FilterRowView(
            row, picture, content[panel], [this, row](Qt::MouseButton button) { OnRowClicked(row, button); },
            [this, row](int step) { StepRows(row, step); });
        if (columns[panel]->isEmpty()) view->MakeTabStop();
        columns[panel]->addWidget(view);
        views_.push_back(view);
        ShowRow(row);
    }
    firstPerkRow_ = panels.SkillRows;
    for (int panel = 0; panel < 2; ++panel) {
        columns[panel]->addStretch(1);
        (panel == 0 ? slbSkill_ : slbPerk_)->setWidget(content[panel]);
    }
    // New widgets join the end of the Tab order: the rows go where their panels stand, between
    // the templates and the commands.
    QWidget* before = spbDelete;
    for (FilterRowView* view : views_) {
        QWidget::setTabOrder(before, view);
        before = view;
    }
}

void FilterDialog::ShowRow(int row) {
    const TMemArray& rows = filters_.Rows(shownClass_);
    if (row < 0 || row >= RowCount() || row >= static_cast<int>(rows.size())) return;
    const TFilterRow& filterRow = rows[static_cast<size_t>(row)];
    views_[static_cast<size_t>(row)]->Show(filterRow.Pending, ToQ(filterRow.Entry->NameAt(filterRow.LevelIndex)));
}

uint8_t FilterDialog::ShownState(int row) const {
    const TMemArray& rows = filters_.Rows(shownClass_);
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].Pending
                                                           : uint8_t{NoCondition};
}

QWidget* FilterDialog::RowLabel(int row) const {
    return row >= 0 && row < RowCount() ? views_[static_cast<size_t>(row)]->Label() : nullptr;
}

QWidget* FilterDialog::RowWidget(int row) const {
    return row >= 0 && row < RowCount() ? views_[static_cast<size_t>(row)] : nullptr;
}

void FilterDialog::OnRowClicked(int row, Qt::MouseButton button) {
    const TMemArray& rows = filters_.Rows(shownClass_);
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    filters_.SetPending(shownClass_, static_cast<size_t>(row),
                        NextFilterState(rows[static_cast<size_t>(row)].Pending, button));
    ShowRow(row);
    UpdateTemplateButtons();
}

// Up, Down, Home and End stay within the row's panel; the panel scrolls to show the row they reach.
void FilterDialog::StepRows(int row, int step) {
    const bool inPerks = row >= firstPerkRow_;
    const int first = inPerks ? firstPerkRow_ : 0;
    const int last = (inPerks ? RowCount() : firstPerkRow_) - 1;
    const int next = static_cast<int>(std::clamp<int64_t>(int64_t{row} + step, first, last));
    if (next == row) return;
    FilterRowView* view = views_[static_cast<size_t>(next)];
    view->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    (inPerks ? slbPerk_ : slbSkill_)->ensureWidgetVisible(view);
}

void FilterDialog::Commit() {
    filters_.Confirm(class_);
    for (int row = 0; row < RowCount(); ++row) ShowRow(row);
}

void FilterDialog::Revert() {
    filters_.Revert(class_);
    for (int row = 0; row < RowCount(); ++row) ShowRow(row);
}

QString FilterDialog::Summary() const { return ToQ(filters_.Summary(class_)); }

void FilterDialog::accept() {
    Commit();
    QDialog::accept();
}

// Cancel, Escape and the close button alike: the rows return to their confirmed states; the
// level range stays as the user set it.
void FilterDialog::reject() {
    Revert();
    QDialog::reject();
}

// ---------------------------------------------------------------------------------------------
// The level range

void FilterDialog::SetLevelRange(int start, int end) {
    settingRange_ = true;
    updStartlevel->setValue(start);
    updEndLevel->setValue(end);
    settingRange_ = false;
    keptStart_ = updStartlevel->value();
    keptEnd_ = updEndLevel->value();
}

int FilterDialog::StartLevel() const { return updStartlevel->value(); }

int FilterDialog::EndLevel() const { return updEndLevel->value(); }

// The start never passes the end, nor the end the start: such a step is taken back.
void FilterDialog::OnLevelChanged(QSpinBox* changed, int& kept) {
    if (settingRange_) return;
    if (updStartlevel->value() > updEndLevel->value()) {
        const QSignalBlocker quiet(changed);
        changed->setValue(kept);
    }
    kept = changed->value();
}

// ---------------------------------------------------------------------------------------------
// Templates

void FilterDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadTemplates();
    FillTemplateList();
    UpdateTemplateButtons();
}

// Once a run, at the first showing. A damaged file is reported once; the templates that could be
// read are kept, and the file is left as it is until the user saves or deletes a template.
void FilterDialog::LoadTemplates() {
    if (templatesLoaded_ || !db_) return;
    templatesLoaded_ = true;
    std::vector<std::string> problems;
    const bool read = Guarded(prompts_, this, [&] {
        const UserIni read = ReadSearchIni();
        if (!read.Refusal.Text.empty()) problems.push_back(read.Refusal.Text);
        templates_ = tarvisk::LoadTemplates(*db_, read.File, &problems);
    });
    if (!read || problems.empty()) return;
    QStringList lines;
    for (const std::string& problem : problems) lines << ToQ(problem);
    // After the dialog has appeared, so that the message lies over it.
    QMetaObject::invokeMethod(
        this, [this, text = lines.join('\n')] { prompts_.Error(this, LangQ(WindowText::ErrorCaption), text); },
        Qt::QueuedConnection);
}

void FilterDialog::FillTemplateList() {
    const QSignalBlocker quiet(cmbTemplate);
    while (cmbTemplate->count() > 1) cmbTemplate->removeItem(1);
    listed_.clear();
    for (const auto& filter : templates_) {
        if (filter->Race != class_) continue;
        listed_.push_back(filter.get());
        cmbTemplate->addItem(ToQ(filter->Name));
    }
    cmbTemplate->setCurrentIndex(0);
    if (!current_) return;
    const auto found = std::find(listed_.begin(), listed_.end(), current_);
    if (found == listed_.end()) current_ = nullptr;
    else cmbTemplate->setCurrentIndex(static_cast<int>(found - listed_.begin()) + 1);
}

void FilterDialog::OnTemplateChosen(int item) {
    current_ = nullptr;
    if (item > 0 && item <= static_cast<int>(listed_.size())) {
        current_ = listed_[static_cast<size_t>(item - 1)];
        filters_.ApplyTemplate(class_, *current_);
        for (int row = 0; row < RowCount(); ++row) ShowRow(row);
    }
    UpdateTemplateButtons();
}

void FilterDialog::SaveTemplate() {
    if (!db_) return;
    const TMemArray& rows = filters_.Rows(class_);
    if (current_ && cmbTemplate->currentIndex() > 0) {
        if (!prompts_.Ask(this, LangQ(WindowText::InfoCaption),
                          Bracketed(WindowText::OverwriteTemplate, current_->Name)))
            return;
        current_->TakeRows(rows, class_, current_->Name);
    } else {
        // The box's own label names what it asks for; its caption is the group's.
        const std::optional<QString> name =
            prompts_.AskText(this, LangQ(WindowText::Templates), LangQ(WindowText::TemplateName) + ":");
        if (!name) return;
        auto made = std::make_unique<TFilterTemplate>(db_);
        made->TakeRows(rows, class_, FromQ(*name));
        current_ = made.get();
        templates_.push_back(std::move(made));
        FillTemplateList();
    }
    WriteTemplates();
    UpdateTemplateButtons();
}

void FilterDialog::DeleteTemplate() {
    if (!current_) return;
    if (!prompts_.Ask(this, LangQ(WindowText::DeleteTemplateCaption),
                      Bracketed(WindowText::DeleteTemplate, current_->Name)))
        return;
    std::erase_if(templates_, [this](const auto& filter) { return filter.get() == current_; });
    current_ = nullptr;
    FillTemplateList();
    WriteTemplates();
    UpdateTemplateButtons();
}

// The whole list, into the user's "Search.ini", replaced atomically; on failure the old file stays
// and the error is shown.
void FilterDialog::WriteTemplates() {
    Guarded(prompts_, this, [this] {
        IniFile file = SearchIniForWrite();
        SaveTemplates(templates_, file);
    });
}

void FilterDialog::UpdateTemplateButtons() {
    spbDelete->setEnabled(current_ != nullptr);
    spbSave->setEnabled(!filters_.PendingAllNeutral(class_) &&
                        !(current_ && filters_.PendingMatches(class_, *current_)));
}

}  // namespace tarvisk::gui
