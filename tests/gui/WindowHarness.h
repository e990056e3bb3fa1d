// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on the demo world, as the player starts it, with a configuration folder of its
// own and prompts that a test answers in place of the user.

#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/foundation/IniFile.h"
#include "gui/app/WindowStart.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/window/FileCommands.h"
#include "gui/window/MainWindow.h"
#include "tests/support/TempDir.h"

namespace tarvisk::gui::test {

// Answers file dialogs from a queue (an empty answer cancels) and keeps every message.
class ScriptedPrompts : public UserPrompts {
public:
    std::deque<QString> Answers;
    QStringList Proposed;           // what each save dialog proposed
    QStringList Folders;            // the folder each open dialog started in
    QList<FileDialogSpec> Dialogs;  // every file dialog shown
    QStringList Infos;
    QStringList Errors;

    QString OpenFile(QWidget*, const FileDialogSpec& spec, const QString& folder) override {
        Dialogs << spec;
        Folders << folder;
        return Next();
    }
    QString SaveFile(QWidget*, const FileDialogSpec& spec, const QString& proposed) override {
        Dialogs << spec;
        Proposed << proposed;
        return Next();
    }
    void Info(QWidget*, const QString&, const QString& text) override { Infos << text; }
    void Error(QWidget*, const QString&, const QString& text) override { Errors << text; }

    // Yes/No questions are answered from a queue (none left: No), texts asked for from another
    // (none left: cancelled); every question is kept.
    std::deque<bool> Confirmations;
    std::deque<std::optional<QString>> Texts;
    QStringList Questions;

    bool Ask(QWidget*, const QString& caption, const QString& text) override {
        Questions << caption + ": " + text;
        if (Confirmations.empty()) return false;
        const bool yes = Confirmations.front();
        Confirmations.pop_front();
        return yes;
    }
    std::optional<QString> AskText(QWidget*, const QString& caption, const QString&) override {
        Questions << caption;
        if (Texts.empty()) return std::nullopt;
        // Taken apart rather than copied whole: GCC 12 at -O3 warns of an uninitialised
        // std::optional<QString> copy (a false alarm, GCC bug 80635).
        const bool answered = Texts.front().has_value();
        QString text = Texts.front().value_or(QString());
        Texts.pop_front();
        if (!answered) return std::nullopt;
        return text;
    }

private:
    QString Next() {
        if (Answers.empty()) return {};
        QString answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

inline std::filesystem::path DemoFolder() { return TARVISK_DEMO_WORLD_DIR; }
inline QString DemoList(const char* name = "Demo.h5z") { return PathToQ(DemoFolder() / "Demo" / name); }

class WindowHarness {
public:
    // The window on a program folder (the demo world by default) in a language; nullptr when
    // start-up took the fatal path.
    explicit WindowHarness(int langId = 1, std::filesystem::path program = DemoFolder()) {
        const ProgramFolders folders = FixedStateFolders(program, config_.Path(), langId);
        auto prompts = std::make_unique<ScriptedPrompts>();
        prompts_ = prompts.get();
        window_ = StartMainWindow(folders, 0, std::move(prompts));
    }

    MainWindow* Window() const { return window_.get(); }
    MainWindow& operator*() const { return *window_; }
    MainWindow* operator->() const { return window_.get(); }
    ScriptedPrompts& Prompts() const { return *prompts_; }
    const tarvisk::test::TempDir& Config() const { return config_; }

    // Shows the window and waits until the reference data has loaded.
    bool ShowAndLoad() {
        QSignalSpy loaded(&window_->Model(), &WindowModel::referenceDataLoaded);
        window_->show();
        return window_->DataLoaded() || loaded.wait(20000);
    }
    // ShowAndLoad, then the hero list opened.
    bool Open(const QString& list = DemoList()) { return ShowAndLoad() && window_->Files().OpenHeroList(list); }

private:
    tarvisk::test::TempDir config_;
    ScriptedPrompts* prompts_ = nullptr;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace tarvisk::gui::test
