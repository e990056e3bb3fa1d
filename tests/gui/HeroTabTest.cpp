// SPDX-License-Identifier: GPL-3.0-or-later
// The hero tab on the demo world: selecting a hero, the development tree and its placeholders,
// the caption options, the chain, the popup menu's collapse items, the skill and attribute panels.

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <utility>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroArray.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "gui/herotab/AttributePanel.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/HeroTab.h"
#include "gui/herotab/SkillPanel.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "tests/gui/WindowHarness.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

namespace {

// Every row of the tree, depth first.
void ForEachRow(const QAbstractItemModel& model, const std::function<void(const QModelIndex&)>& visit,
                const QModelIndex& parent = {}) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex index = model.index(row, 0, parent);
        visit(index);
        ForEachRow(model, visit, index);
    }
}

// A delegate that counts the rows it measures.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable int Measured = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++Measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

// Demo hero 1 (Una): the level-up after taking offer 3 twice offers only two entries.
const std::vector<int> kPathToEmptyOffers = {3, 3};
constexpr int kHeroWithEmptyOffers = 1;

}  // namespace

class HeroTabTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    HeroTab& Tab() { return (*window_)->HeroPage(); }
    DevelopmentTreeModel& Model() { return Tab().TreeModel(); }
    QAction* Action(const char* name) { return (*window_)->findChild<QAction*>(name); }

private slots:
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
    }
    void cleanup() { window_.reset(); }

    void selectingAHeroShowsItsTreeAndPanels() {
        QVERIFY(!Action("mniSaveChain")->isEnabled());
        QVERIFY(Tab().SelectHero(0));
        THeroItem& hero = (*(*window_)->Data().Heroes())[0];

        QModelIndex top = Model().index(0, 0);
        QCOMPARE(Model().rowCount(), 1);
        QCOMPARE(Model().StateAt(top), &hero);
        QCOMPARE(top.data().toString(), ToQ(ListCaption(hero)));
        QCOMPARE(Model().rowCount(top), 4);
        for (int offer = 1; offer <= kOffersPerLevelUp; ++offer)
            QCOMPARE(Model().StateAt(Model().index(offer - 1, 0, top)), hero.Child(offer));

        QCOMPARE(Tab().SelectedState(), &hero);
        QCOMPARE(Tab().CurrentHeroLevel(), hero.HeroLevel);
        QVERIFY(Action("mniSaveChain")->isEnabled());
        QCOMPARE(Tab().Chain().Model().rowCount(), 0);  // the hero itself is no choice
        for (int attribute = 0; attribute < kAttributeCount; ++attribute)
            QCOMPARE(Tab().Attributes().Value(0, attribute)->text(),
                     QString::number(hero.AttrPart(attribute, TAttrItem::StartAttr)));
        QLabel* skill = Tab().Skills().Entry(1, 1);
        QVERIFY(!skill->pixmap().isNull());
        QCOMPARE(skill->toolTip(), ToQ(SlotText(hero, 1, 1, false) + " - " + SlotText(hero, 1, 1, true)));
        QVERIFY(Tab().Skills().Entry(5, 1)->pixmap().isNull());  // Corvin's slot 5 is empty
        QVERIFY(Tab().Skills().Entry(5, 1)->toolTip().isEmpty());
    }

    void openingARowMakesItsOffersOpenable() {
        QVERIFY(Tab().SelectHero(0));
        QModelIndex top = Model().index(0, 0);
        QVERIFY(Tab().Tree().isExpanded(top));  // the next level-up shows at once
        for (int row = 0; row < 4; ++row) QVERIFY(Model().hasChildren(Model().index(row, 0, top)));
        QModelIndex first = Model().index(0, 0, top);
        Tab().Tree().expand(first);
        for (int row = 0; row < 4; ++row) QCOMPARE(Model().rowCount(Model().index(row, 0, first)), 4);
    }

    // The column's width follows the rows as they open and close, from the rows that come or go
    // alone: a large tree is not measured again at each row opened. Every shown row keeps its
    // picture and caption within the column.
    void openingOrClosingARowMeasuresOnlyItsOwnRows_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("opening") << false;
        QTest::newRow("closing") << true;
    }
    void openingOrClosingARowMeasuresOnlyItsOwnRows() {
        QFETCH(bool, closing);
        QVERIFY(Tab().SelectHero(0));
        Tab().ExpandLevels(4);  // 341 rows show
        DevelopmentTreeView& tree = Tab().Tree();
        QModelIndex deep = Model().index(0, 0);
        for (int level = 0; level < 4; ++level) deep = Model().index(0, 0, deep);
        QVERIFY(Model().StateAt(deep));
        if (closing) tree.expand(deep);
        QApplication::processEvents();
        auto* counting = new CountingDelegate(&tree);
        tree.setItemDelegate(counting);

        if (closing) tree.collapse(deep);
        else tree.expand(deep);
        QApplication::processEvents();
        QVERIFY2(counting->Measured <= 2 * kOffersPerLevelUp, qPrintable(QString::number(counting->Measured)));

        const int columnEnd = tree.columnViewportPosition(0) + tree.columnWidth(0);
        ForEachRow(Model(), [&](const QModelIndex& index) {
            for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
                if (!tree.isExpanded(above)) return;
            QVERIFY(tree.visualRect(index).left() + tree.sizeHintForIndex(index).width() <= columnEnd);
        });
    }

    void aPlaceholderShowsItsParentAndCannotBeExported() {
        QVERIFY(Tab().SelectHero(kHeroWithEmptyOffers));
        QVERIFY(Tab().SelectPath(kPathToEmptyOffers));
        const THeroItem* parent = Tab().SelectedState();
        QModelIndex parentIndex = Tab().Tree().currentIndex();
        QModelIndex placeholder = Model().index(3, 0, parentIndex);
        QVERIFY(Model().IsPlaceholder(placeholder));
        QCOMPARE(placeholder.data().toString(), LangQ(itext::Placeholder));
        QVERIFY(!Model().hasChildren(placeholder));

        Tab().Tree().setCurrentIndex(placeholder);
        QCOMPARE(Tab().SelectedState(), nullptr);
        QCOMPARE(Tab().ShownState(), parent);
        QCOMPARE(Tab().Chain().Model().rowCount(), 2);
        QVERIFY(!Action("mniSaveChain")->isEnabled());
        QVERIFY(!Action("tbuSaveChain") || !Action("tbuSaveChain")->isEnabled());
    }

    void theOptionItemsRecaptionEveryRowAtOnce_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("mark");  // what every caption loses
        QTest::newRow("level suffix") << "mniHintLevel"
                                      << " - ";
        QTest::newRow("ultimate path") << "mniHintAbsolute"
                                       << ">> ";
    }
    void theOptionItemsRecaptionEveryRowAtOnce() {
        QFETCH(QString, option);
        QFETCH(QString, mark);
        QVERIFY(Tab().SelectHero(0));
        Tab().ExpandLevels(3);
        auto marked = [&] {
            int count = 0;
            ForEachRow(Model(), [&](const QModelIndex& index) { count += index.data().toString().contains(mark); });
            return count;
        };
        QVERIFY(marked() > 0);
        Action(qPrintable(option))->trigger();
        QCOMPARE(marked(), 0);
        QCOMPARE(IniFile(window_->Config() / "Tarvisk.ini").ReadInteger("Common", qPrintable(option.mid(3)), -1), 0);
        Action(qPrintable(option))->trigger();
        QVERIFY(marked() > 0);
    }

    // A row marked ">>" says in its hint what the mark means; with the option off no row is marked
    // and no hint speaks of it.
    void theUltimatePathMarkIsExplainedInItsHint() {
        QVERIFY(Tab().SelectHero(0));
        Tab().ExpandLevels(3);
        const QString explanation = "\n\n" + LangQ(WindowText::UltimatePathHint);
        // The marked rows, and the captions of the rows whose hint does not match their mark.
        const auto explained = [&] {
            int marked = 0;
            QStringList wrong;
            ForEachRow(Model(), [&](const QModelIndex& index) {
                const QString caption = index.data().toString();
                const QString hint = index.data(Qt::ToolTipRole).toString();
                const bool isMarked = caption.startsWith(">> ");
                const QString described = isMarked ? ToQ(ChoiceDescription(*Model().StateAt(index))) : QString();
                if (isMarked ? hint != described + explanation : hint.endsWith(explanation)) wrong << caption;
                marked += isMarked;
            });
            return std::pair{marked, wrong};
        };
        const auto [marked, wrong] = explained();
        QVERIFY(marked > 0);
        QCOMPARE(wrong, QStringList());
        Action("mniHintAbsolute")->trigger();
        const auto [markedWithoutHint, wrongWithoutHint] = explained();
        QCOMPARE(markedWithoutHint, 0);
        QCOMPARE(wrongWithoutHint, QStringList());
    }

    void theChainRunsFromTheFirstChoiceToTheSelectedState() {
        QVERIFY(Tab().SelectHero(0));
        QVERIFY(Tab().SelectPath({1, 2, 1}));
        const THeroItem* state = Tab().SelectedState();
        QCOMPARE(state->HeroLevel, 15);
        ChainModel& chain = Tab().Chain().Model();
        QCOMPARE(chain.rowCount(), 3);
        QCOMPARE(chain.StateAt(2), state);
        QCOMPARE(chain.StateAt(0), state->Parent->Parent);
        // Each choice with the level it is taken at.
        QVERIFY(chain.index(0).data().toString().startsWith(ToQ(ChoiceText(*state->Parent->Parent)) + '\n'));
        QVERIFY(chain.index(0).data().toString().endsWith(' ' + QString::number(state->Parent->Parent->HeroLevel)));
        QCOMPARE(chain.index(2).data(Qt::ToolTipRole).toString(), ToQ(ChoiceDescription(*state)));
        // The tree's hint of a choice is its description too; the hero's row has none.
        QCOMPARE(Tab().Tree().currentIndex().data(Qt::ToolTipRole).toString(), ToQ(ChoiceDescription(*state)));
        QVERIFY(Model().index(0, 0).data(Qt::ToolTipRole).isNull());
    }

    void theRightButtonSelectsTheRowUnderIt() {
        QVERIFY(Tab().SelectHero(0));
        DevelopmentTreeView& tree = Tab().Tree();
        QModelIndex second = Model().index(1, 0, Model().index(0, 0));
        QTest::mousePress(tree.viewport(), Qt::RightButton, {}, tree.visualRect(second).center());
        QCOMPARE(tree.currentIndex(), second);
        // On empty space the selection stays.
        QTest::mousePress(tree.viewport(), Qt::RightButton, {}, QPoint(5, tree.viewport()->height() - 3));
        QCOMPARE(tree.currentIndex(), second);
    }

    void theCollapseItemsCloseTheTree() {
        QVERIFY(Tab().SelectHero(0));
        Tab().ExpandLevels(2);
        QVERIFY(Tab().SelectPath({2, 1}));
        DevelopmentTreeView& tree = Tab().Tree();
        QModelIndex top = Model().index(0, 0);
        QModelIndex second = Model().index(1, 0, top);

        tree.PopupMenu().findChild<QAction*>("mniRootCollapse")->trigger();
        QCOMPARE(tree.currentIndex(), top);
        QVERIFY(!tree.isExpanded(top));
        QVERIFY(tree.isExpanded(second));  // only the root closes

        tree.PopupMenu().findChild<QAction*>("mniFullCollapse")->trigger();
        QVERIFY(!tree.isExpanded(second));
        QCOMPARE(Tab().ShownState(), Model().StateAt(top));
    }

    void anUltimateAbilityShowsInItsOwnPlace() {
        QVERIFY(Tab().SelectHero(0));
        QVERIFY(Tab().Skills().Ultimate()->isHidden());

        // Corvin with his class's ultimate ability, in a list of his own.
        tarvisk::test::TempDir dir;
        const auto file = dir / "Ultimate.h5z";
        std::filesystem::copy_file(DemoList().toStdString(), file);
        THeroItem& corvin = (*(*window_)->Data().Heroes())[0];
        const int32_t ultimate = (*window_)->Data().Db->ClassUltimate(corvin.HeroClass);
        QVERIFY(!IsNone(ultimate));
        IniFile ini(file);
        ini.WriteInteger("Hero0", "UniqueId", ultimate);
        ini.Save();
        QVERIFY((*window_)->Files().OpenHeroList(PathToQ(file)));
        QVERIFY(Tab().SelectHero(0));
        const THeroItem* hero = Tab().ShownState();
        QLabel* place = Tab().Skills().Ultimate();
        QVERIFY(!place->isHidden());
        QVERIFY(!place->pixmap().isNull());
        QCOMPARE(place->toolTip(), ToQ(UltimateText(*hero, false) + " - " + UltimateText(*hero, true)));
    }

    void zerosAreGreyAndOtherValuesBlack() {
        QVERIFY(Tab().SelectHero(0));
        QVERIFY(Tab().SelectPath({1}));
        AttributePanel& panel = Tab().Attributes();
        const THeroItem* state = Tab().ShownState();
        for (int attribute = 0; attribute < kAttributeCount; ++attribute) {
            QLabel* level = panel.Value(1, attribute);
            const int32_t value = state->AttrPart(attribute, TAttrItem::LevelAttr);
            QCOMPARE(level->text(), QString::number(value));
            QCOMPARE(level->palette().color(QPalette::WindowText) == QColor(Qt::black), value != 0);
        }
    }

    void hintsFollowTheOptionButTheLanguageButtonsKeepTheirs() {
        QVERIFY(Tab().SelectHero(0));
        QWidget* viewport = Tab().Tree().viewport();
        QWidget* flag = (*window_)->findChild<QWidget*>("tbuLang2");
        auto hintShownOn = [](QWidget* widget, QPoint at) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QString("(a hint stays shown)");
            QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
            QApplication::sendEvent(widget, &event);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QPoint onOffer = Tab().Tree().visualRect(Model().index(0, 0, Model().index(0, 0))).center();
        QVERIFY(!hintShownOn(viewport, onOffer).isEmpty());
        Action("mniShowHint")->trigger();
        QVERIFY(hintShownOn(viewport, onOffer).isEmpty());
        QCOMPARE(hintShownOn(flag, QPoint(5, 5)), ToQ(Languages().Param(2).Title));
    }
};

QTEST_MAIN(HeroTabTest)
#include "HeroTabTest.moc"
