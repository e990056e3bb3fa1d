// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The core's errors in the player's words. The core raises its errors with English texts, which
// the command-line tool prints as they are; the window words each error's kind with its fields
// (core/foundation/Errors.h) and the system's reason in the interface language instead.

#include <QString>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace tarvisk {
struct ErrorDetail;
struct ErrorNote;
}  // namespace tarvisk

namespace tarvisk::gui {

// The detail in the current language; an empty text for a detail of kind Other (the error's own
// text is then all there is).
QString DetailText(const ErrorDetail& detail);

// The note in the current language when it has a detail, else its own text.
QString NoteText(const ErrorNote& note);

// The system's reason in the current language; for a reason the interface texts do not name, the
// system's own words.
QString SystemReasonText(std::error_code reason);

// A few names and how many there are in all: "a, b, c and 4 more".
QString NamesText(const std::vector<std::string>& names, int64_t count);

// A path as the player's system writes it.
QString PathText(const std::string& utf8Path);

}  // namespace tarvisk::gui
