// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window does with the core's errors. An ordinary error (a refused file, data that
// contradicts the rules) is shown in a box and everything stays as it was. A fatal error (a
// missing start-up file, inconsistent reference data) is already in "Alert.log" when it arrives:
// the window shows it in a box captioned "Error" and the process ends with a failure status.

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace tarvisk::gui {

class UserPrompts;

// What happens on a fatal error. Tests record the text instead of ending the process.
using FatalHandler = std::function<void(const QString& text)>;
void SetFatalHandler(FatalHandler handler);
// Shows the text and ends the process (or hands it to the handler a test installed).
void EndWithFatalError(const QString& text);

// Shows an ordinary error in a box over the parent, captioned in the interface language and led
// by `lead` (what failed, in the player's words) when given; a fatal one takes the fatal path.
// Whatever was thrown, even what is no std::exception, reaches the player in the box and never
// ends the program.
void ReportError(UserPrompts& prompts, QWidget* parent, std::exception_ptr error, const QString& lead = {});

// The error in the player's words when the core gave its kind (ErrorTexts.h), else its own words;
// a fixed text for what is no std::exception.
QString ErrorText(std::exception_ptr error);

// Runs an action of the user. A core error is reported as above; returns whether the action
// completed.
template <typename Action>
bool Guarded(UserPrompts& prompts, QWidget* parent, Action&& action, const QString& lead = {}) {
    try {
        action();
        return true;
    } catch (...) {
        ReportError(prompts, parent, std::current_exception(), lead);
        return false;
    }
}

}  // namespace tarvisk::gui
