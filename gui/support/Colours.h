// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of texts and marks, taken from the style's palette so that a dark desktop theme
// stays as readable as a light one: the filter's wanted and unwanted colours are chosen to stand
// out against the palette's background, dark or light.

#include <QColor>
#include <QPalette>

namespace tarvisk::gui {

// Whether the palette's background for texts is dark (a dark desktop theme).
bool IsDark(const QPalette& palette);

// The filter's marks: green for wanted, red for unwanted, each in a shade that keeps contrast
// with the palette's text background.
QColor WantedColour(const QPalette& palette);
QColor UnwantedColour(const QPalette& palette);

// The background of a row that stands for now (the week the game is in): the palette's base
// tinged with its highlight, light enough on a light base and dark enough on a dark one that the
// palette's text keeps its contrast, and still apart from a selected row's full highlight.
QColor CurrentRowColour(const QPalette& palette);

// A palette of a dark desktop theme, built on the style's own, for pictures and tests of the
// window in the dark.
QPalette DarkPalette();

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace tarvisk::gui
