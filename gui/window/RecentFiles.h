// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero lists the player opened or saved last, newest first, for the menu of recent lists;
// kept in a section of their own ("[Recent]") of the settings file, beside the settings' keys.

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

// The list with the file first (taken from where it stood, letter case as the system compares
// names), at most kMostRecentFiles long.
QStringList WithRecentFile(QStringList files, const QString& file);

}  // namespace tarvisk::gui
