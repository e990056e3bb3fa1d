// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four file commands of the command menu and the tool bar: load a hero list, save the hero
// list, export the chain of choices of the state selected in the tree, and write the report of
// all heroes, towns and weeks. Each asks for the file through the window's prompts, proposes the
// name the program derives, writes files in one atomic replace and says in the status line what
// it wrote. The hero lists used last are remembered for the menu of recent lists, and where the
// player left off (the list shown, its hero, the folder used last) for the next start.

#include <QObject>
#include <QString>
#include <QStringList>

namespace tarvisk::gui {

class MainWindow;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(MainWindow& window);

    // The dialog, then OpenHeroList.
    void LoadHeroList();
    // Reads the file into new lists and hands them to the window; a file that is refused (missing,
    // malformed, unknown to the data) is named in an error box and the current lists stay.
    bool OpenHeroList(const QString& file);
    void SaveHeroList();
    // Nothing without a hero state selected in the tree.
    void SaveChain();
    void SaveReport();

    // At start without a list to open: once the reference data has loaded, the list shown when the
    // window last closed opens again with its hero chosen. A list that is gone meanwhile is told in
    // the status line, and the window starts empty.
    void ReopenLastList();

    // The folder the dialogs start in: where a file was last opened or written (also before a
    // restart), unless that is the program's own folder (not writable once installed) or nothing
    // was opened yet; then the user's documents folder, or the home folder without one.
    QString StartFolder() const;

    // The hero lists opened or saved last, newest first (kept in the settings file).
    const QStringList& RecentLists() const { return recent_; }

signals:
    void recentListsChanged();

protected:
    // Where the player left off is kept when the window closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the text atomically; false (and an error box) when that fails.
    bool WriteText(const QString& file, const std::string& text);
    void Written(const QString& file);
    QString Proposed(const QString& name) const;
    // The file becomes the newest of the recent lists.
    void Remember(const QString& file);
    void KeepSession() const;
    // The hero kept in the session, found again by its position or else by its name.
    void ChooseKeptHero(int position, const QString& name);

    MainWindow& window_;
    QString lastFolder_;
    QString lastList_;   // the name of the last hero list opened or saved
    QString shownList_;  // the file the heroes shown came from; empty when they came from the game
    QStringList recent_;
};

}  // namespace tarvisk::gui
