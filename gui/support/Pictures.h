// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's own pictures: the commands of the tool bar and menu, the marks of the popup menus
// and the attribute signs of the hero tab. Opening, saving and refreshing use the platform style's
// standard icons; the two exports, the marks and the signs are drawn here, so they scale cleanly
// and need no files.

#include <QIcon>
#include <QPixmap>

namespace tarvisk::gui {

enum class CommandPicture { LoadHeroes, SaveHeroes, SaveChain, Report, Refresh };
QIcon CommandIcon(CommandPicture picture);

// The marks of the tree's and the chain's popup menus.
enum class MarkPicture { Wanted, Unwanted, Neutral, CollapseRoot, CollapseAll };
QIcon MarkIcon(MarkPicture picture);

// The legend of the filter dialog: a mouse with its left or right button pressed, and an arrow
// pointing right, at the size in logical pixels.
enum class LegendPicture { MouseLeft, MouseRight, Arrow };
QPixmap LegendPixmap(LegendPicture picture, int size);

// The sign of an attribute (internal index 0..3) at the size, in logical pixels.
QPixmap AttributeSign(int attribute, int size);

}  // namespace tarvisk::gui
