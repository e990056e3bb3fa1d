// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window was and how it was laid out when the player last closed it: its size and
// position, whether it was maximised, the page shown and the positions of its splitters. Kept in
// a section of its own ("[Window]") of the settings file, beside the settings' own keys, which
// stay as they are.

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <filesystem>
#include <map>

class QMainWindow;

namespace tarvisk::gui {

struct WindowPlacement {
    QRect Geometry;  // the normal (not maximised) frame-less geometry; empty when never kept
    bool Maximized = false;
    int Page = 0;
    std::map<QString, QByteArray> Splitters;  // QSplitter::saveState by the splitter's object name
};

// The placement kept in the settings file; an empty one when the file, the section or a value is
// missing or damaged (the window then opens as it first did).
WindowPlacement ReadWindowPlacement(const std::filesystem::path& settingsFile);
// Writes the placement into the settings file's section, keeping everything else (an InputError
// when the file cannot be written).
void WriteWindowPlacement(const std::filesystem::path& settingsFile, const WindowPlacement& placement);

// The smallest the window gets where the screen has the room: every control and every name shows
// whole at it in each of the languages (the towns page's five guild levels set the height, the
// search group in Russian the width).
inline constexpr QSize kLeastWindowSize(980, 690);

// The frame-less geometry for a window whose frame (the wanted geometry with the frame's margins
// around it) is moved, and shrunk where it must, to lie wholly within the available area: the
// title bar stays on the screen.
QRect FitWithin(const QRect& wanted, const QRect& available, const QMargins& frame = {});

// What the window shows now, and the window's splitters as a placement kept them (each as soon
// as it is shown; the geometry and the page are the caller's).
WindowPlacement PlacementOf(const QMainWindow& window, int page);
void RestoreSplitters(QMainWindow& window, const WindowPlacement& placement);

}  // namespace tarvisk::gui
