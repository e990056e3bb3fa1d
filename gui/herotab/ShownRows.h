// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How deep and how wide the rows a tree view shows are. The rows are counted by their depth and
// by their width as they show and hide, so that the deepest and the widest are known at once
// however many rows show, without measuring them again.

#include <map>

namespace tarvisk::gui {

class ShownRows {
public:
    void Add(int depth, int width);
    void Remove(int depth, int width);
    void Clear();

    // The depth of the deepest shown row (0: the top rows); -1 when no row shows.
    int Deepest() const;
    // The width of the widest shown row; 0 when no row shows.
    int Widest() const;

private:
    static void Count(std::map<int, int>& counts, int key, int step);

    std::map<int, int> depths_;  // depth: rows
    std::map<int, int> widths_;  // width: rows
};

}  // namespace tarvisk::gui
