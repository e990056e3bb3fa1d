// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a real display (run under xvfb-run): started as the executable starts it, with
// the demo hero list as its argument, so the real platform plugin, fonts and pictures are used.
// It must show the list, paint, and close cleanly.

#include <QAction>
#include <QGuiApplication>
#include <QListView>
#include <QTabWidget>
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include "tests/gui/WindowHarness.h"

#include "core/hero/HeroArray.h"
#include "gui/herotab/HeroTab.h"
#include "gui/model/HeroListModel.h"
#include "gui/pages/ArmiesPage.h"
#include "gui/pages/TownsPage.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"

using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowOpensTheDemoListPaintsAndCloses() {
        qInfo() << "platform:" << QGuiApplication::platformName();
        WindowHarness window;
        QVERIFY(window.Window());
        window->OpenWhenLoaded(DemoList());
        QVERIFY(window.ShowAndLoad());
        QVERIFY(QTest::qWaitForWindowExposed(window.Window()));
        QCOMPARE(window->Heroes().rowCount(), 10);
        QVERIFY(window->HeroPage().SelectHero(0));
        QVERIFY(window->HeroPage().SelectPath({1, 2}));
        QVERIFY(window.Prompts().Errors.isEmpty());
        // Every page paints on the real display, with a hero and a town selected.
        QVERIFY(window->ArmyPage().SelectHero(0));
        QVERIFY(window->TownPage().SelectTown(1));
        auto* pages = window->findChild<QTabWidget*>("pgcMain");
        for (int page = pages->count() - 1; page >= 0; --page) {
            pages->setCurrentIndex(page);
            QVERIFY(!window->grab().isNull());
        }

        // Painted: the window's picture holds more than a handful of colours.
        QImage picture = window->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7) colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));

        window->findChild<QAction*>("mniExit")->trigger();
        QTRY_VERIFY(!window->isVisible());
    }

    // A search on the worker while the real window shows: the filter on without conditions and
    // without a target takes the first state of the next level.
    void aSearchRunsAndShowsItsResult() {
        WindowHarness window;
        QVERIFY(window.Open());
        QVERIFY(QTest::qWaitForWindowExposed(window.Window()));
        QVERIFY(window->HeroPage().SelectHero(0));
        SearchPanel& panel = *window->findChild<SearchPanel*>();
        panel.Group().SelectTarget(-1, 0);
        panel.Group().findChild<QCheckBox*>("chkFilter")->click();
        QSignalSpy finished(&panel, &SearchPanel::searchFinished);
        panel.Group().findChild<QPushButton*>("btnFindStart")->click();
        QVERIFY(finished.wait(20000));
        const tarvisk::THeroItem& hero = (*window->Data().Heroes())[0];
        QVERIFY(window->HeroPage().SelectedState());
        QCOMPARE(window->HeroPage().SelectedState()->Parent, &hero);
        QVERIFY(window.Prompts().Errors.isEmpty());
    }
};

QTEST_MAIN(SmokeTest)
#include "SmokeTest.moc"
