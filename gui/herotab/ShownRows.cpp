// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/ShownRows.h"

namespace tarvisk::gui {

void ShownRows::Add(int depth, int width) {
    Count(depths_, depth, 1);
    Count(widths_, width, 1);
}

void ShownRows::Remove(int depth, int width) {
    Count(depths_, depth, -1);
    Count(widths_, width, -1);
}

void ShownRows::Clear() {
    depths_.clear();
    widths_.clear();
}

int ShownRows::Deepest() const { return depths_.empty() ? -1 : depths_.rbegin()->first; }

int ShownRows::Widest() const { return widths_.empty() ? 0 : widths_.rbegin()->first; }

void ShownRows::Count(std::map<int, int>& counts, int key, int step) {
    // A key leaves the map with its last row, so that the largest key is always a shown row's.
    if ((counts[key] += step) <= 0) counts.erase(key);
}

}  // namespace tarvisk::gui
