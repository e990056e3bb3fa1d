// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero lists the player opened or saved last, newest first, for the menu of recent lists, and
// where the player left off (the list shown and its hero, the folder used last), so that a restart
// goes on from there as an editor reopens its last file; kept in sections of their own ("[Recent]"
// and "[Session]") of the settings file, beside the settings' keys.

#include <QString>
#include <QStringList>
#include <filesystem>

namespace tarvisk::gui {

// The menu shows this many.
constexpr int kMostRecentFiles = 8;

// The lists kept in the settings file; none when the file or the section is missing or damaged.
QStringList ReadRecentFiles(const std::filesystem::path& settingsFile);
// Writes them into the settings file's section, keeping everything else (an InputError when the
// file cannot be written).
void WriteRecentFiles(const std::filesystem::path& settingsFile, const QStringList& files);

// Where the player left off.
struct LastSession {
    QString List;      // the hero list shown when the window closed; empty when none came from a file
    int Hero = -1;     // the position of the hero chosen in it; -1 for none
    QString HeroName;  // its name, to find it again in a list that changed meanwhile
    QString Folder;    // the folder a file dialog was last used in
};

// What the settings file keeps of it; nothing when the file or the section is missing or damaged.
LastSession ReadLastSession(const std::filesystem::path& settingsFile);
// Writes it into the settings file's section, keeping everything else (an
// InputError when the file cannot be written).
void WriteLastSession(const std::filesystem::path& settingsFile, const LastSession& session);

// The list with the file first (taken from where it stood, letter case as the system compares
// names), at most kMostRecentFiles long.
QStringList WithRecentFile(QStringList files, const QString& file);

}  // namespace tarvisk::gui
