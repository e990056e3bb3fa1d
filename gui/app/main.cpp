// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk: the player's window. Its one argument is a hero list (.h5z) to open.

#include "gui/app/WindowStart.h"

int main(int argc, char** argv) { return tarvisk::gui::RunWindow(argc, argv); }
