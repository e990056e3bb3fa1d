// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page of the main window's page control. The window hands every page the same events: the
// texts of a new language, a new enabling of commands and panels, new or cleared lists, the game
// day.

#include <QString>
#include <QWidget>
#include <cstdint>

#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

struct Enabling;
struct ProgramData;

class TabPage : public QWidget {
    Q_OBJECT
public:
    // The page's name, its caption before the interface texts are applied, and the number of its
    // caption among the interface texts.
    TabPage(const char* name, const char* builtInCaption, WindowText captionText, QWidget* parent = nullptr);

    QString BuiltInCaption() const { return builtInCaption_; }
    // The caption in the current language.
    QString Caption() const;
    // Whether the page has anything to offer yet; a page that has not is shown disabled.
    virtual bool Available() const { return true; }

    virtual void ApplyTexts() {}
    virtual void ApplyEnabling(const Enabling&) {}
    // The window replaced its lists (heroes, towns, weeks; any may be missing).
    virtual void ShowLists(ProgramData&) {}
    // The lists are gone.
    virtual void ClearLists() {}
    // The game day changed or was told again (negative when it is not known).
    virtual void ShowGameDay(int32_t) {}

private:
    QString builtInCaption_;
    WindowText captionText_;
};

}  // namespace tarvisk::gui
