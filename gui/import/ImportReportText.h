// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's report in the player's words: the same lines as the command-line tool's report
// (ImportReport::Lines), worded in the interface language. What the game's files or the libraries
// said of a skipped file stays in their own words.

#include <QString>
#include <QStringList>

namespace tarvisk {
struct ImportReport;
}

namespace tarvisk::gui {

// Why the import failed, in the current language.
QString ImportFailureText(const ImportReport& report);

// The report as lines in the current language: the outcome, the counts, the sources and every
// skip.
QStringList ImportReportLines(const ImportReport& report);

}  // namespace tarvisk::gui
