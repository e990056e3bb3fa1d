// SPDX-License-Identifier: GPL-3.0-or-later
// The armies, towns and weeks pages on the demo world: what each list shows of the hero, town and
// week models, the hints, the take-over of towns and weeks, the language switch and the enabling
// of the pages' panels; and on every page, the hero page too, that no text is cut.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroArray.h"
#include "core/hero/HeroEquipment.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "core/scanlink/ScanModels.h"
#include "gui/herotab/HeroTab.h"
#include "gui/model/HeroListModel.h"
#include "gui/pages/ArmiesPage.h"
#include "gui/pages/IconListModel.h"
#include "gui/pages/TownsPage.h"
#include "gui/pages/WeekGridModel.h"
#include "gui/pages/WeeksPage.h"
#include "gui/support/Colours.h"
#include "gui/support/Hints.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "gui/window/WindowPlacement.h"
#include "tests/gui/WindowHarness.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

namespace {

QStringList Captions(const QAbstractItemModel& model, int column = 0) {
    QStringList captions;
    for (int row = 0; row < model.rowCount(); ++row) captions << model.index(row, column).data().toString();
    return captions;
}

QStringList Hints(const QAbstractItemModel& model) {
    QStringList hints;
    for (int row = 0; row < model.rowCount(); ++row) hints << model.index(row, 0).data(Qt::ToolTipRole).toString();
    return hints;
}

bool AllHavePictures(const QAbstractItemModel& model) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) return false;
    return true;
}

QStringList Sorted(QStringList list) {
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    return list;
}

// ---- Texts that do not fit where they are drawn ----

// The widget by its name, or by its kind within the nearest named widget around it.
QString NameOf(const QWidget& widget) {
    if (!widget.objectName().isEmpty()) return widget.objectName();
    const QString kind = widget.metaObject()->className();
    return widget.parentWidget() ? kind + " in " + NameOf(*widget.parentWidget()) : kind;
}

// A size as the reports give it: "120x34 px".
QString Pixels(QSize size) { return QString("%1x%2 px").arg(size.width()).arg(size.height()); }

// The size of a text wrapped at the width as Qt lays it out (line breaks kept): the widest line,
// which a word longer than the width makes wider than it, and the lines' height.
QSize WrappedSize(QString text, const QFont& font, int width) {
    text.replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal widest = 0, height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = std::max(widest, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return QSize(qCeil(widest), qCeil(height));
}

// Whether the layout places the widget, in itself or in a layout within it.
bool Places(const QLayout& layout, const QWidget& widget) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget || (item->layout() && Places(*item->layout(), widget))) return true;
    }
    return false;
}

// Collects every visible text inside a widget that needs more room than it has: labels, buttons,
// group titles, header sections and the items of list and table views; and every widget that the
// widgets around it cut off, that its layout squeezed below its least size, or that lies over
// another one beside it (what a window too small for its layouts does).
class CutTexts {
public:
    QStringList Found;

    void Check(const QWidget& root) {
        for (const QWidget* widget : root.findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            CheckShownWhole(*widget, root);
            CheckLeastSize(*widget);
            CheckClearOfSiblings(*widget);
            if (auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(*label);
            if (auto* button = qobject_cast<const QAbstractButton*>(widget)) CheckButton(*button);
            if (auto* group = qobject_cast<const QGroupBox*>(widget)) CheckGroup(*group);
            if (auto* header = qobject_cast<const QHeaderView*>(widget)) CheckHeader(*header);
            else if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) CheckItems(*view);
        }
    }

private:
    QSet<const QWidget*> cut_;  // reported as cut off: what lies within them is not reported again

    // A widget is cut off where one around it (up to the root) ends before it does; a scroll
    // area's viewport cuts only across what the area can scroll.
    void CheckShownWhole(const QWidget& widget, const QWidget& root) {
        if (cut_.contains(widget.parentWidget())) {
            cut_.insert(&widget);
            return;
        }
        QRect shown = widget.rect();
        for (const QWidget* inner = &widget; inner != &root; inner = inner->parentWidget()) {
            const QWidget* outer = inner->parentWidget();
            shown.translate(inner->pos());
            const auto* area = qobject_cast<const QAbstractScrollArea*>(outer->parentWidget());
            const bool viewport = area && area->viewport() == outer;
            const QRect room = outer->rect();
            if (!viewport || area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                shown.setLeft(std::max(shown.left(), room.left()));
                shown.setRight(std::min(shown.right(), room.right()));
            }
            if (!viewport || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                shown.setTop(std::max(shown.top(), room.top()));
                shown.setBottom(std::min(shown.bottom(), room.bottom()));
            }
        }
        const QSize whole = widget.size();
        const QSize left(std::max(0, shown.width()), std::max(0, shown.height()));
        if (left == whole) return;
        cut_.insert(&widget);
        Found << QString("%1: cut off to %2 of %3").arg(NameOf(widget), Pixels(left), Pixels(whole));
    }
    // What a layout places gets at least its least size (its minimum size hint as the layout takes
    // it) while the layout has the room.
    void CheckLeastSize(const QWidget& widget) {
        const QWidget* parent = widget.parentWidget();
        if (!parent || !parent->layout() || !Places(*parent->layout(), widget)) return;
        const QSize least = QWidgetItem(const_cast<QWidget*>(&widget)).minimumSize();
        if (widget.width() >= least.width() && widget.height() >= least.height()) return;
        Found << QString("%1: squeezed to %2, needs %3").arg(NameOf(widget), Pixels(widget.size()), Pixels(least));
    }
    void CheckClearOfSiblings(const QWidget& widget) {
        const QWidget* parent = widget.parentWidget();
        if (!parent) return;
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(&widget) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
            if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
            if (widget.geometry().intersects(sibling->geometry()))
                Found << QString("%1 lies over %2").arg(NameOf(widget), NameOf(*sibling));
        }
    }

    void Compare(const QWidget& widget, const QString& text, QSize needs, QSize has) {
        if (needs.width() <= has.width() && needs.height() <= has.height()) return;
        Found << QString("%1: \"%2\" needs %3x%4 px, has %5x%6")
                     .arg(NameOf(widget), QString(text).replace('\n', ' '))
                     .arg(needs.width())
                     .arg(needs.height())
                     .arg(has.width())
                     .arg(has.height());
    }
    // One line (or one per line break), or wrapped at the room's width when the widget wraps.
    QSize Needs(const QString& text, const QFont& font, bool wraps, int width) {
        return WrappedSize(text, font, wraps ? width : QWIDGETSIZE_MAX);
    }

    void CheckLabel(const QLabel& label) {
        if (label.text().isEmpty() || label.textFormat() == Qt::RichText) return;
        const QRect room = label.contentsRect().marginsRemoved(
            QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
        Compare(label, label.text(), Needs(label.text(), label.font(), label.wordWrap(), room.width()), room.size());
    }
    void CheckButton(const QAbstractButton& button) {
        if (button.text().isEmpty()) return;
        if (qobject_cast<const QPushButton*>(&button)) return CheckPushButton(button);
        Compare(button, button.text(), button.sizeHint(), button.size());
    }
    // A push button's size hint has the style's least width in it; what counts is whether its
    // text (and picture) fit within the frame it is drawn in.
    void CheckPushButton(const QAbstractButton& button) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
        const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
        const int picture = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        Compare(button, button.text(), QSize(text.width() + picture, text.height()), room.size());
    }
    void CheckGroup(const QGroupBox& group) {
        const QString title = group.title().trimmed();
        if (title.isEmpty()) return;
        QStyleOptionGroupBox option;
        option.initFrom(&group);
        option.text = group.title();
        option.textAlignment = group.alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
        const QFontMetrics metrics(group.font());
        Compare(group, title, QSize(metrics.horizontalAdvance(title), 0), QSize(group.width() - label.left(), 0));
    }
    void CheckHeader(const QHeaderView& header) {
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        for (int section = 0; section < header.count(); ++section) {
            const QString text = header.model()->headerData(section, header.orientation()).toString();
            if (header.isSectionHidden(section) || text.isEmpty()) continue;
            Compare(header, text, QSize(header.fontMetrics().horizontalAdvance(text), 0),
                    QSize(header.sectionSize(section) - 2 * margin, 0));
        }
    }
    // An item's text goes below or beside its picture within the item's rectangle and the view's
    // width, a margin clear of either side, as the style lays items out.
    void CheckItems(const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (!model) return;
        const auto* list = qobject_cast<const QListView*>(&view);
        const auto* table = qobject_cast<const QTableView*>(&view);
        const bool wraps = list ? list->wordWrap() : table && table->wordWrap();
        const bool below = list && list->viewMode() == QListView::IconMode;
        const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
        for (int row = 0; row < model->rowCount(view.rootIndex()); ++row)
            for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
                if (table && table->isColumnHidden(column)) continue;
                const QModelIndex index = model->index(row, column, view.rootIndex());
                const QString text = index.data().toString();
                if (text.isEmpty()) continue;
                const QVariant font = index.data(Qt::FontRole);
                const QFont shown = font.isValid() ? font.value<QFont>().resolve(view.font()) : view.font();
                QRect room = view.visualRect(index);
                room.setRight(std::min(room.right(), view.viewport()->width() - 1));
                room.adjust(margin, 0, -margin, 0);
                if (!index.data(Qt::DecorationRole).value<QIcon>().isNull()) {
                    if (below) room.setTop(room.top() + view.iconSize().height() + margin);
                    else room.setLeft(room.left() + view.iconSize().width() + 2 * margin);
                }
                Compare(view, text, Needs(text, shown, wraps, room.width()), room.size());
            }
    }
};

// The positions of the demo towns in the hero list file.
enum DemoTown { Highmere = 0, Ashvale = 1, KharnDeep = 2, GorraksCamp = 3, Mirewood = 4, OldMill = 6 };
constexpr int kDemoWeekCount = 8;

}  // namespace

class PagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    MainWindow& Window() { return **window_; }
    const TRefArray& Db() { return *Window().Data().Db; }
    ArmiesPage& Armies() { return Window().ArmyPage(); }
    TownsPage& Towns() { return Window().TownPage(); }
    WeeksPage& Weeks() { return Window().WeekPage(); }
    THeroItem& Hero(int position) { return (*Window().Data().Heroes())[position]; }
    const TTownItem& Town(int position) { return (*Window().Data().Lists.Towns)[position]; }
    QGroupBox* Group(const char* name) { return Window().findChild<QGroupBox*>(name); }

    // What the page must show of an artifact row: the caption and the hint from the kept values.
    static QString ArtifactCaption(const TRefArray& db, const ArtifactRow& row) {
        return ToQ(db.ArtifactRow(*row.Artifact, ArtifactRowValues::FromSubItems(row.Values.SubItems())).Caption);
    }
    QStringList ArtifactCaptions(const std::vector<ArtifactRow>& rows) {
        QStringList captions;
        for (const ArtifactRow& row : rows) captions << ArtifactCaption(Db(), row);
        return captions;
    }
    // The army's captions as the reference data renders them, with the line break Qt shows.
    QStringList ArmyCaptions(const THeroItem& hero) {
        QStringList captions;
        for (const TroopRow& troop : ArmyRows(hero))
            captions
                << ToQ(Db().CreatureRow(*troop.Creature, std::to_string(troop.Count)).Caption).replace("\r\n", "\n");
        for (const TMachineItem* machine : WarMachineRows(hero)) captions << ToQ(TRefArray::WarMachineName(*machine));
        return captions;
    }
    QStringList SpellBookCaptions(const THeroItem& hero) {
        QStringList captions;
        for (const TSpellItem* spell : SpellBookRows(hero)) captions << ToQ(TRefArray::SpellName(*spell));
        return captions;
    }
    QStringList GuildCaptions(const TTownItem& town) {
        QStringList captions;
        for (const auto& level : town.GuildTable(ListsOfTownType(town.Race).Guild))
            for (int32_t code : level) captions << (IsNone(code) ? QString() : ToQ(Db().SpellText(code, false)));
        return captions;
    }
    QStringList LibraryCaptions(const std::vector<int32_t>& codes) {
        QStringList captions;
        for (int32_t code : codes) captions << ToQ(Db().SpellText(code, false));
        return captions;
    }
    // Every caption the three pages show for the selected hero and town, and the week grid.
    QStringList PageTexts() {
        QStringList texts;
        for (QAbstractItemModel* model : {&Armies().Army(), &Armies().Worn(), &Armies().Packed(), &Armies().SpellBook(),
                                          &Towns().MageGuild(), &Towns().Library()})
            texts << Captions(*model) << Hints(*model);
        for (int column = 0; column < WeekGridModel::ColumnCount; ++column)
            texts << Captions(Weeks().Model(), column)
                  << Weeks().Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const char* group :
             {"grpArmyHero", "grpArmy", "grpDoll", "grpInven", "grpSpell", "grpTown", "grpMagSpell", "grpLibSpell"})
            texts << Group(group)->title().trimmed();
        return texts;
    }
    // Checks that the pages show the selected hero and town as the reference data renders them now.
    void CheckShownInCurrentLanguage(const THeroItem& hero, const TTownItem& town) {
        QCOMPARE(Captions(Armies().Army()), ArmyCaptions(hero));
        QCOMPARE(Captions(Armies().Worn()), ArtifactCaptions(WornArtifactRows(hero)));
        QCOMPARE(Captions(Armies().Packed()), Sorted(ArtifactCaptions(PackedArtifactRows(hero))));
        QCOMPARE(Captions(Armies().SpellBook()), SpellBookCaptions(hero));
        QCOMPARE(Captions(Towns().MageGuild()), GuildCaptions(town));
        QCOMPARE(Captions(Towns().Library()), LibraryCaptions(town.LibSpells));
        QCOMPARE(Captions(*Armies().HeroBox().model()), Sorted(Captions(*Armies().HeroBox().model())));
        QCOMPARE(Captions(Towns().Towns()), Sorted(Captions(Towns().Towns())));
        QCOMPARE(Weeks().Model().index(0, WeekGridModel::WeekColumn).data().toString(),
                 ToQ(TRefArray::WeekName(*(*Window().Data().Lists.Weeks)[0].WeekRef)));
    }

    QTabWidget& Pages() { return *Window().findChild<QTabWidget*>("pgcMain"); }
    // Shows the page with its layouts done and its views laid out.
    void ShowPage(QWidget& page) {
        Pages().setCurrentWidget(&page);
        QCoreApplication::processEvents();
    }

    // The guild's level labels, level 1 first.
    QList<QLabel*> GuildLevels() {
        QList<QLabel*> labels;
        for (int level = 1; level <= kGuildLevels; ++level)
            labels << Window().findChild<QLabel*>(QString("lblMagLevel%1").arg(level));
        return labels;
    }
    // Each level's label in the current language, level with the row of the guild that holds the
    // level's places (the rows scrolled out of sight included).
    void CheckLevelsBesideTheirRows() {
        QCoreApplication::processEvents();
        auto* guild = Window().findChild<QListView*>("lsvMagSpell");
        const QList<QLabel*> labels = GuildLevels();
        for (int level = 1; level <= kGuildLevels; ++level) {
            QLabel* label = labels[level - 1];
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->text(), LangQ(itext::LevelWord) + ' ' + QString::number(level));
            const QRect first = guild->visualRect(Towns().MageGuild().index((level - 1) * kGuildPlaces, 0));
            const int rowMiddle = guild->viewport()->mapTo(&Window(), first.center()).y();
            const int labelMiddle = label->mapTo(&Window(), label->rect().center()).y();
            QVERIFY2(
                std::abs(labelMiddle - rowMiddle) <= 1,
                qPrintable(QString("level %1: label at %2, row at %3").arg(level).arg(labelMiddle).arg(rowMiddle)));
        }
    }

private slots:
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
    }
    void cleanup() { window_.reset(); }

    // ---- Armies and equipment ----

    void aHeroShowsItsArmyEquipmentAndSpellBook() {
        QVERIFY(Armies().SelectHero(0));
        const THeroItem& corvin = Hero(0);
        QCOMPARE(Armies().ShownHero(), &corvin);
        QCOMPARE(Captions(Armies().Army()), ArmyCaptions(corvin));
        QCOMPARE(Armies().Army().rowCount(), 5);  // three troops, two war machines: no catapult
        QCOMPARE(Captions(Armies().Worn()), ArtifactCaptions(WornArtifactRows(corvin)));  // the hero's order
        QCOMPARE(Captions(Armies().Packed()), Sorted(ArtifactCaptions(PackedArtifactRows(corvin))));
        QVERIFY(Captions(Armies().Packed()).contains("Wand of Fire Dart"));
        QCOMPARE(Captions(Armies().SpellBook()), SpellBookCaptions(corvin));
        for (QAbstractItemModel* model :
             {&Armies().Army(), &Armies().Worn(), &Armies().Packed(), &Armies().SpellBook()})
            QVERIFY(AllHavePictures(*model));

        // The hints: descriptions, an artifact's with its spell and charges filled in.
        const TroopRow first = ArmyRows(corvin).front();
        QCOMPARE(Armies().Army().index(0, 0).data(Qt::ToolTipRole).toString(),
                 ToQ(TRefArray::CreatureDescription(*first.Creature)));
        const int wand = Captions(Armies().Packed()).indexOf("Wand of Fire Dart");
        QCOMPARE(Armies().Packed().index(wand, 0).data(Qt::ToolTipRole).toString(),
                 QString("A wand that holds the spell Fire Dart. Charges: 2 of 3."));
        QCOMPARE(Armies().SpellBook().index(0, 0).data(Qt::ToolTipRole).toString(),
                 ToQ(TRefArray::SpellDescription(*SpellBookRows(corvin).front())));

        // Another hero replaces the lists; a new hero list clears them.
        QVERIFY(Armies().SelectHero(2));
        QCOMPARE(Captions(Armies().SpellBook()), SpellBookCaptions(Hero(2)));
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        QCOMPARE(Armies().ShownHero(), nullptr);
        for (QAbstractItemModel* model :
             {&Armies().Army(), &Armies().Worn(), &Armies().Packed(), &Armies().SpellBook()})
            QCOMPARE(model->rowCount(), 0);
    }

    void armyCaptionsAndTheCatapult() {
        THeroItem& hedda = Hero(9);
        const int32_t catapult = Db().Codes().CatapultMachineId;
        hedda.Army = {{15, hedda.Army.front().Creature}, {3, 987654}};  // the second creature is unknown
        hedda.Machine = {catapult, Db().WarMachineCode("WAR_MACHINE_BOLT_THROWER"), catapult};
        QVERIFY(Armies().SelectHero(9));
        const QStringList army = Captions(Armies().Army());
        QCOMPARE(army.size(), 2);
        QCOMPARE(army[0], "15\n" + ToQ(Db().CreatureText(hedda.Army.front().Creature, false)));
        QCOMPARE(army[1], ToQ(Db().WarMachineText(hedda.Machine[1], false)));
        QCOMPARE(Armies().Army().index(1, 0).data(Qt::ToolTipRole).toString(),
                 ToQ(Db().WarMachineText(hedda.Machine[1], true)));
    }

    void artifactsFillInOnlyWhatTheyKeep_data() {
        QTest::addColumn<QString>("spell");  // empty: spell 0
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("spell and charges") << "SPELL_FIRE_DART" << 2 << 3 << "Wand of Fire Dart"
                                           << "A wand that holds the spell Fire Dart. Charges: 2 of 3.";
        QTest::newRow("spell without charges")
            << "SPELL_FIRE_DART" << 2 << 0 << "Wand of Fire Dart"
            << "A wand that holds the spell Fire Dart. Charges: <value=charges_cur> of <value=charges_max>.";
        QTest::newRow("no spell") << "" << 2 << 3 << "Wand of <value=spell_name>"
                                  << "A wand that holds the spell <value=spell_name>. Charges: <value=charges_cur> of "
                                     "<value=charges_max>.";
    }
    void artifactsFillInOnlyWhatTheyKeep() {
        QFETCH(QString, spell);
        QFETCH(int, current);
        QFETCH(int, maximum);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        THeroItem& hedda = Hero(9);
        const int32_t spellCode = spell.isEmpty() ? 0 : Db().SpellCode(spell.toStdString());
        hedda.Inven = {{Db().ArtifactCode("ARTIFACT_SPELL_WAND"), spellCode, current, maximum}};
        hedda.Doll = hedda.Inven;
        QVERIFY(Armies().SelectHero(9));
        for (QAbstractItemModel* list : {&Armies().Worn(), &Armies().Packed()}) {
            QCOMPARE(Captions(*list), QStringList{caption});
            QCOMPARE(list->index(0, 0).data(Qt::ToolTipRole).toString(), hint);
        }
    }

    // Sorted by name, while the command-line tool counts heroes by their place in the file: each
    // hint names that place as the tool's --hero takes it.
    void theHeroListIsSharedAndStaysSorted() {
        QAbstractItemModel* heroes = Armies().HeroBox().model();
        QCOMPARE(heroes->rowCount(), Window().Data().Heroes()->Count());
        QCOMPARE(Captions(*heroes), Sorted(Captions(*heroes)));
        QVERIFY(AllHavePictures(*heroes));
        for (int row = 0; row < heroes->rowCount(); ++row) {
            const QModelIndex index = heroes->index(row, 0);
            const int position = index.data(HeroListModel::PositionRole).toInt();
            QCOMPARE(index.data(Qt::ToolTipRole).toString(),
                     ToQ(ListCaption(Hero(position))) + "\nPosition in the list: " + QString::number(position) +
                         " (tarvisk-cli --hero " + QString::number(position) + ")");
        }
    }

    // The armies page shows the hero chosen on the hero page; one chosen here meanwhile stays
    // until the hero page chooses another.
    void theArmiesPageFollowsTheHeroPage() {
        QVERIFY(Window().HeroPage().SelectHero(4));
        QCOMPARE(Armies().ShownHero(), &Hero(4));
        QVERIFY(Armies().SelectHero(1));
        QVERIFY(Window().HeroPage().SelectPath({2}));  // the same hero, another state
        QCOMPARE(Armies().ShownHero(), &Hero(1));
        QVERIFY(Window().HeroPage().SelectHero(5));
        QCOMPARE(Armies().ShownHero(), &Hero(5));
    }

    // ---- Towns and spells ----

    void theTownListIsSortedWithTheTownTypesPictures() {
        const QStringList towns = Captions(Towns().Towns());
        QCOMPARE(towns.size(), Window().Data().Lists.Towns->Count());
        QCOMPARE(towns, Sorted(towns));
        for (int row = 0; row < towns.size(); ++row) {
            const QModelIndex index = Towns().Towns().index(row, 0);
            const TTownItem& town = Town(index.data(IconListModel::PositionRole).toInt());
            QCOMPARE(index.data().toString(), ToQ(town.Name));
            // Town types 3..10 have a picture; the demo's type-1 town has none and shows a blank.
            const auto& rows = static_cast<const IconListModel&>(*Towns().Towns().sourceModel());
            QCOMPARE(rows.Row(index.data(IconListModel::PositionRole).toInt()).Image >= 0, town.Race >= 3);
            QVERIFY(!index.data(Qt::DecorationRole).value<QIcon>().isNull());
        }
    }

    void aTownShowsItsGuildAndLibrary_data() {
        QTest::addColumn<int>("town");
        QTest::addColumn<int>("guildCaption");
        QTest::addColumn<QString>("libraryCaption");  // the text's number, or empty
        QTest::newRow("plain town") << int(Highmere) << 57 << "";
        QTest::newRow("library of type 5") << int(Ashvale) << 57 << "58";
        QTest::newRow("runes of type 9") << int(KharnDeep) << 57 << "60";
        QTest::newRow("orc magic of type 10") << int(GorraksCamp) << 93 << "";
        QTest::newRow("a full first level") << int(Mirewood) << 57 << "";
        QTest::newRow("no spells") << int(OldMill) << 57 << "";
    }
    void aTownShowsItsGuildAndLibrary() {
        QFETCH(int, town);
        QFETCH(int, guildCaption);
        QFETCH(QString, libraryCaption);
        QVERIFY(Towns().SelectTown(town));
        const TTownItem& shown = Town(town);
        QCOMPARE(Towns().ShownTown(), &shown);
        // Twenty places, level by level, a free place empty and without a picture.
        const QStringList guild = Captions(Towns().MageGuild());
        QCOMPARE(guild.size(), kGuildLevels * kGuildPlaces);
        QCOMPARE(guild, GuildCaptions(shown));
        for (int row = 0; row < guild.size(); ++row)
            QCOMPARE(Towns().MageGuild().index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull(),
                     guild[row].isEmpty());
        const TownTypeLists lists = ListsOfTownType(shown.Race);
        const std::vector<int32_t> library = lists.HasLibrary ? shown.SpellList(lists.Library) : std::vector<int32_t>{};
        QCOMPARE(Captions(Towns().Library()), LibraryCaptions(library));
        QVERIFY(AllHavePictures(Towns().Library()));
        QCOMPARE(Towns().MageGuildGroup().title(), LangQ(guildCaption));
        // A town type without a library shows no library frame, rather than an empty one.
        QCOMPARE(Towns().LibraryGroup().isVisibleTo(&Towns()), !libraryCaption.isEmpty());
        if (!libraryCaption.isEmpty()) QCOMPARE(Towns().LibraryGroup().title(), LangQ(libraryCaption.toInt()));
    }

    void aMissingSpellLeavesItsPlaceEmpty() {
        // Highmere's level 1 holds three spells (two ordinary, one adventure) or fewer: the free
        // places are empty items and level 2 still starts at the fifth place.
        QVERIFY(Towns().SelectTown(Highmere));
        const TGuildTable& table = Town(Highmere).GuildTable(MagList);
        QVERIFY(std::any_of(table[0].begin(), table[0].end(), [](int32_t code) { return IsNone(code); }));
        const QStringList guild = Captions(Towns().MageGuild());
        for (int place = 0; place < kGuildPlaces; ++place) {
            QCOMPARE(guild[place].isEmpty(), IsNone(table[0][place]));
            QCOMPARE(guild[kGuildPlaces + place].isEmpty(), IsNone(table[1][place]));
        }
        QCOMPARE(Towns().MageGuild().index(0, 0).data(Qt::ToolTipRole).toString(),
                 ToQ(Db().SpellText(table[0][0], true)));
    }

    void eachGuildRowShowsItsLevel_data() {
        QTest::addColumn<int>("town");
        QTest::newRow("mage guild") << int(Ashvale);
        QTest::newRow("orc magic") << int(GorraksCamp);
    }
    void eachGuildRowShowsItsLevel() {
        QFETCH(int, town);
        ShowPage(Towns());
        for (QLabel* label : GuildLevels()) QVERIFY(label && !label->isVisible());  // no town, no rows
        QVERIFY(Towns().SelectTown(town));
        CheckLevelsBesideTheirRows();
        Window().SwitchLanguage(2);
        CheckLevelsBesideTheirRows();

        // A low window (on a low screen the window's least size gives way): the guild scrolls,
        // the labels with it.
        const QSize least = Window().minimumSize();
        Window().setMinimumSize(0, 0);
        Window().resize(Window().width(), 420);
        QCoreApplication::processEvents();
        QScrollBar* scroll = Window().findChild<QListView*>("lsvMagSpell")->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        CheckLevelsBesideTheirRows();
        Window().setMinimumSize(least);

        Window().Model().TakeOverTowns(nullptr);
        QCoreApplication::processEvents();
        for (QLabel* label : GuildLevels()) QVERIFY(!label->isVisible());
    }

    // An entry whose picture file is gone shows a placeholder of its list's picture size in its
    // place, so its caption lines up with its neighbours'; a free place of the guild stays empty.
    void aMissingPictureLeavesAPlaceholderInEveryList() {
        const THeroItem& corvin = Hero(0);
        const TTownItem& ashvale = Town(Ashvale);
        const TSpellItem* guildSpell = Db().Spell(ashvale.GuildTable(MagList)[0][0]);
        QVERIFY(guildSpell);
        // The reference data is the window's own: a picture file missing from the game's data.
        const TPictItem missing("Missing.bmp");
        const_cast<TArmyItem*>(ArmyRows(corvin).front().Creature)->Icon = missing;
        const_cast<TMachineItem*>(WarMachineRows(corvin).front())->Icon = missing;
        const_cast<TArtItem*>(WornArtifactRows(corvin).front().Artifact)->Icon = missing;
        const_cast<TArtItem*>(PackedArtifactRows(corvin).front().Artifact)->Icon = missing;
        const_cast<TSpellItem*>(SpellBookRows(corvin).front())->SmallPicture = missing;
        const_cast<TSpellItem*>(guildSpell)->BigPicture = missing;
        QVERIFY(Armies().SelectHero(0));
        QVERIFY(Towns().SelectTown(Ashvale));
        QCOMPARE(Towns().MageGuild().index(0, 0).data().toString(), ToQ(TRefArray::SpellName(*guildSpell)));

        for (const char* name :
             {"lsvArmy", "lsvDoll", "lsvInven", "lsvSpell", "lsvMagSpell", "lsvLibSpell", "lsvTownBox"}) {
            const QListView* view = Window().findChild<QListView*>(name);
            const QAbstractItemModel& rows = *view->model();
            QVERIFY(rows.rowCount() > 0);
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QModelIndex index = rows.index(row, 0);
                const QIcon picture = index.data(Qt::DecorationRole).value<QIcon>();
                if (index.data().toString().isEmpty()) {
                    QVERIFY(picture.isNull());
                    continue;
                }
                QVERIFY2(!picture.isNull(), qPrintable(QString(name) + ": " + index.data().toString()));
                QCOMPARE(picture.actualSize(view->iconSize()), view->iconSize());
            }
        }
    }

    void takingOverTownsFromTheGameReplacesTheList() {
        QVERIFY(Towns().SelectTown(GorraksCamp));
        scan::TTownArr records(2);
        records[0].Race = kLibraryTownType;
        records[0].Name = "Zeta";
        records[0].LibSpell = {Db().SpellCode("SPELL_HALO"), 987654, Db().SpellCode("SPELL_GLOOM")};
        records[1].Race = kOrcTownType;  // no name
        Window().Model().TakeOverTowns(TownsFromScan(Db(), records));
        QCOMPARE(Captions(Towns().Towns()), (QStringList{"Town-2", "Zeta"}));
        QCOMPARE(Towns().ShownTown(), nullptr);
        QCOMPARE(Towns().MageGuild().rowCount(), 0);
        QCOMPARE(Towns().MageGuildGroup().title(), LangQ(57));
        QVERIFY(Towns().SelectTown(0));
        QCOMPARE(Captions(Towns().Library()), LibraryCaptions({records[0].LibSpell[0], records[0].LibSpell[2]}));
        QVERIFY(Group("grpTown")->isEnabled());

        // A refresh frees the town list.
        Window().Model().TakeOverTowns(nullptr);
        QCOMPARE(Towns().Towns().rowCount(), 0);
        QVERIFY(!Window().Data().Lists.Towns);
    }

    void takingOverOneListLeavesTheOtherPagesAsTheyAre() {
        QVERIFY(Armies().SelectHero(0));
        QVERIFY(Towns().SelectTown(GorraksCamp));
        const TTownItem* town = Towns().ShownTown();
        QVERIFY(town);

        Window().Model().TakeOverWeeks(WeeksFromScan(Db(), {{Db().MoonWeekCode("WEEK_OF_RAIN"), 14}}));
        QCOMPARE(Towns().ShownTown(), town);
        QCOMPARE(Captions(Towns().MageGuild()), GuildCaptions(*town));
        QCOMPARE(Captions(Armies().Army()), ArmyCaptions(Hero(0)));

        scan::TTownArr records(1);
        records[0].Name = "Zeta";
        Window().Model().TakeOverTowns(TownsFromScan(Db(), records));
        QCOMPARE(Armies().ShownHero(), &Hero(0));
        QCOMPARE(Captions(Armies().Army()), ArmyCaptions(Hero(0)));
        QCOMPARE(Weeks().Model().index(0, WeekGridModel::WeekColumn).data().toString(),
                 ToQ(TRefArray::WeekName(*(*Window().Data().Lists.Weeks)[0].WeekRef)));
    }

    // ---- Weeks ----

    void theWeekGridShowsEveryWeekWithItsHint() {
        WeekGridModel& grid = Weeks().Model();
        const TWeekArray& weeks = *Window().Data().Lists.Weeks;
        QCOMPARE(weeks.Count(), kDemoWeekCount);
        QCOMPARE(grid.rowCount(), kDemoWeekCount);
        for (int column = 0; column < WeekGridModel::ColumnCount; ++column)
            QCOMPARE(grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), LangQ(88 + column));
        for (int row = 0; row < kDemoWeekCount; ++row) {
            const TWeekItem& week = weeks[row];
            QCOMPARE(grid.index(row, 0).data().toString(), ToQ(GameDateText(week.Day, true)));
            QCOMPARE(grid.index(row, 1).data().toString(), ToQ(TRefArray::WeekName(*week.WeekRef)));
            // A week type the data gives no description (the demo's Week of Stars) says so.
            const std::string text = TRefArray::WeekDescription(*week.WeekRef);
            const QString description = text.empty() ? LangQ(WindowText::NoWeekDescription) : ToQ(text);
            QCOMPARE(grid.index(row, 2).data().toString(), description);
            QCOMPARE(grid.index(row, 2).data(Qt::ForegroundRole).isValid(), text.empty());
            for (int column = 0; column < WeekGridModel::ColumnCount; ++column)
                QCOMPARE(grid.index(row, column).data(Qt::ToolTipRole).toString(), description);
        }

        // The hint filter finds the description under the mouse in any cell.
        QTableView& table = Weeks().Grid();
        Window().findChild<QTabWidget*>("pgcMain")->setCurrentWidget(&Weeks());
        QRect area;
        const QPoint onDate = table.visualRect(grid.index(1, 0)).center();
        QCOMPARE(HintFilter::HintOf(table.viewport(), onDate, area),
                 ToQ(TRefArray::WeekDescription(*weeks[1].WeekRef)));
        QVERIFY(table.columnWidth(0) >= 106);  // the designed width, or the longest date's
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    }

    void aWeekOfAnUnknownTypeLeavesItsRowEmpty() {
        auto weeks = std::make_unique<TWeekArray>(Db());
        weeks->Add().SetWeekType(987654);
        TWeekItem& rain = weeks->Add();
        rain.Day = 14;
        rain.SetWeekType(Db().MoonWeekCode("WEEK_OF_RAIN"));
        Window().Model().TakeOverWeeks(std::move(weeks));
        QCOMPARE(Weeks().Model().rowCount(), 2);
        for (int column = 0; column < WeekGridModel::ColumnCount; ++column) {
            QVERIFY(Weeks().Model().index(0, column).data().isNull());
            QVERIFY(Weeks().Model().index(0, column).data(Qt::ToolTipRole).isNull());
        }
        QCOMPARE(Weeks().Model().index(1, 0).data().toString(), ToQ(GameDateText(14, true)));
    }

    void withoutWeeksTheGridShowsOneEmptyRow() {
        Window().Model().TakeOverWeeks(std::make_unique<TWeekArray>(Db()));
        QCOMPARE(Weeks().Model().rowCount(), 1);
        QCOMPARE(Weeks().Model().index(0, 0).data().toString(), QString());
        Window().Model().TakeOverWeeks(WeeksFromScan(Db(), {{Db().MoonWeekCode("WEEK_OF_RAIN"), 14}, {0, 0}}));
        QCOMPARE(Weeks().Model().rowCount(), 1);
        QCOMPARE(Weeks().Model().index(0, 1).data().toString(), QString("Week of Rain"));
        Window().Model().ClearAll();
        QCOMPARE(Weeks().Model().rowCount(), 1);
        QCOMPARE(Weeks().Model().index(0, 1).data().toString(), QString());
        QCOMPARE(Weeks().Model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), LangQ(88));
    }

    // The demo's weeks begin with the game's current one, given today's day (45: day 4 of week 3,
    // month 2), and go on a week at a time.
    void theWeekTheGameIsInStandsOut_data() {
        QTest::addColumn<int>("gameDay");
        QTest::addColumn<int>("currentRow");  // -1: none
        QTest::newRow("today") << 45 << 0;
        QTest::newRow("the first day of today's week") << 42 << 0;
        QTest::newRow("the last day of the next week") << 55 << 1;
        QTest::newRow("a later week") << 72 << 4;
        QTest::newRow("the week before the list") << 41 << -1;
        QTest::newRow("the week after the list") << 98 << -1;
        QTest::newRow("no day known") << -1 << -1;
    }
    void theWeekTheGameIsInStandsOut() {
        QFETCH(int, gameDay);
        QFETCH(int, currentRow);
        Window().Data().Scan().SetGameDay(gameDay);
        Window().Model().GameDayTold();
        const WeekGridModel& grid = Weeks().Model();
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < WeekGridModel::ColumnCount; ++column) {
                const QModelIndex cell = grid.index(row, column);
                const bool current = row == currentRow;
                QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), current);
                QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), current);
            }
        // The grid's week column widened for the bold name.
        if (currentRow >= 0) {
            const QModelIndex name = grid.index(currentRow, WeekGridModel::WeekColumn);
            QFont bold = Weeks().Grid().font();
            bold.setBold(true);
            QVERIFY(Weeks().Grid().columnWidth(WeekGridModel::WeekColumn) >
                    QFontMetrics(bold).horizontalAdvance(name.data().toString()));
        }
    }

    // The current week's row stays readable, and apart from the others, in a dark theme as in a
    // light one.
    void theCurrentWeekKeepsItsContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::palette();
        QTest::newRow("dark") << DarkPalette();
    }
    void theCurrentWeekKeepsItsContrast() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        const QColor row = Weeks().Model().index(0, 0).data(Qt::BackgroundRole).value<QColor>();
        QApplication::setPalette(before);
        QVERIFY2(ContrastRatio(palette.color(QPalette::Text), row) >= 4.5, qPrintable(row.name()));
        for (QPalette::ColorRole other : {QPalette::Base, QPalette::AlternateBase, QPalette::Highlight})
            QVERIFY2(row.rgb() != palette.color(other).rgb() && ContrastRatio(row, palette.color(other)) >= 1.1,
                     qPrintable(row.name() + " beside " + palette.color(other).name()));
    }

    // ---- Texts in full ----

    // Every text of every page shows whole in every language at both designed window sizes and at
    // the least size the window takes, for every hero of the hero and armies pages and every town
    // of the towns page: in the language the window starts in, and after a switch from each other
    // one while the window shows, as the player does (the layouts must not keep the widths of the
    // language they were made for).
    void noTextIsCut_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QSize>("size");
        const char* const languages[] = {"English", "Russian", "German"};
        const std::pair<const char*, QSize> sizes[] = {
            {"1024x700", QSize(1024, 700)}, {"1280x900", QSize(1280, 900)}, {"least", kLeastWindowSize}};
        for (int start = 1; start <= kLanguageCount; ++start)
            for (int lang = 1; lang <= kLanguageCount; ++lang)
                for (auto [sizeName, size] : sizes) {
                    const QString shown = start == lang
                                              ? QString(languages[lang - 1])
                                              : QString("%1 to %2").arg(languages[start - 1], languages[lang - 1]);
                    QTest::addRow("%s/%s", qPrintable(shown), sizeName) << start << lang << size;
                }
    }
    void noTextIsCut() {
        // A platform without fonts draws every glyph as the same box: what fits there says nothing
        // of what a player sees.
        const QFontMetrics metrics(Window().font());
        if (metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W'))
            QSKIP("the platform has no proportional font to measure texts with");
#ifdef Q_OS_WIN
        // The offscreen platform of the Windows build does not draw with Windows' fonts: the
        // Windows window is measured on Windows' own platform.
        if (QGuiApplication::platformName() == "offscreen")
            QSKIP("the Windows window's texts are measured on Windows' own platform");
#endif
        QFETCH(int, start);
        QFETCH(int, lang);
        QFETCH(QSize, size);
        if (start != 1) {
            window_ = std::make_unique<WindowHarness>(start);
            QVERIFY(window_->Open());
        }
        // A platform with a window manager keeps a window within the screen (the offscreen one
        // does not): on a smaller one what fits says nothing of the size asked for.
        const QSize screen = Window().screen()->availableSize();
        if (QGuiApplication::platformName() != "offscreen" &&
            (size.width() > screen.width() || size.height() > screen.height()))
            QSKIP(qPrintable(QString("the screen is %1x%2").arg(screen.width()).arg(screen.height())));
        Window().resize(size);
        QCoreApplication::processEvents();
        if (lang != start) Window().SwitchLanguage(lang);
        QCOMPARE(Window().size(), size);
        CutTexts cut;
        const auto check = [&](QWidget& page, const QString& state) {
            QTest::qWait(50);
            const int before = cut.Found.size();
            cut.Check(page);
            for (int i = before; i < cut.Found.size(); ++i) cut.Found[i] = state + cut.Found[i];
        };
        HeroTab& heroes = Window().HeroPage();
        ShowPage(heroes);
        for (int hero = 0; heroes.SelectHero(hero); ++hero)
            check(heroes, "heroes, " + ToQ(heroes.ShownState()->Nick) + ": ");
        ShowPage(Armies());
        for (int hero = 0; Armies().SelectHero(hero); ++hero)
            check(Armies(), "armies, " + ToQ(Armies().ShownHero()->Nick) + ": ");
        ShowPage(Towns());
        for (int town = 0; Towns().SelectTown(town); ++town) check(Towns(), "towns, " + ToQ(Town(town).Name) + ": ");
        ShowPage(Weeks());
        check(Weeks(), "weeks: ");
        QVERIFY2(cut.Found.isEmpty(), qPrintable(cut.Found.join('\n')));
    }

    // ---- Languages and enabling ----

    void aLanguageSwitchRecaptionsEveryList_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("Russian") << 2;
        QTest::newRow("German") << 3;
    }
    void aLanguageSwitchRecaptionsEveryList() {
        QFETCH(int, lang);
        QVERIFY(Armies().SelectHero(2));  // Tamsin: two packed artifacts with spells
        QVERIFY(Towns().SelectTown(Ashvale));
        const QStringList before = PageTexts();
        Window().SwitchLanguage(lang);
        const QStringList after = PageTexts();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            if (!before[i].isEmpty()) QVERIFY2(after[i] != before[i], qPrintable(before[i]));
        CheckShownInCurrentLanguage(Hero(2), Town(Ashvale));
        QCOMPARE(Towns().LibraryGroup().title(), LangQ(58));
        QCOMPARE(Armies().ShownHero(), &Hero(2));
    }

    void thePanelsFollowTheEnablingRules() {
        const char* const armyPanels[] = {"grpArmyHero", "grpArmy", "grpDoll", "grpInven", "grpSpell"};
        const char* const townPanels[] = {"grpTown", "grpMagSpell", "grpLibSpell"};
        for (const char* name : armyPanels) QVERIFY(Group(name)->isEnabled());
        for (const char* name : townPanels) QVERIFY(Group(name)->isEnabled());
        QVERIFY(Weeks().Grid().isEnabled());

        // The game could not find towns and weeks: only their panels stay off.
        Window().Model().ChangeState([](WindowState& state) {
            state.TownScanFailed = true;
            state.WeekScanFailed = true;
        });
        for (const char* name : armyPanels) QVERIFY(Group(name)->isEnabled());
        for (const char* name : townPanels) QVERIFY(!Group(name)->isEnabled());
        QVERIFY(!Group("grpWeek")->isEnabled());
        QVERIFY(!Weeks().Grid().isEnabled());

        Window().Model().ClearAll();
        for (const char* name : armyPanels) QVERIFY(!Group(name)->isEnabled());
        auto* pages = Window().findChild<QTabWidget*>("pgcMain");
        for (int page = 0; page < pages->count(); ++page) QVERIFY(pages->isTabEnabled(page));
    }
};

QTEST_MAIN(PagesTest)
#include "PagesTest.moc"
