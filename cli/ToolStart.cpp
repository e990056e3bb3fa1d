// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ToolStart.h"

#include <iostream>

#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Settings.h"

namespace tarvisk::cli {

ToolOptions& SharedToolOptions() {
    static ToolOptions options;
    return options;
}

void AddToolOptions(CLI::App& app, ToolOptions& options) {
    app.add_option("--data", options.Data,
                   "Game data folder (default: Common beside the program, or of the installation)");
    app.add_option("--lang-root", options.LangRoot,
                   "Language folder root (default: Local beside the program, or of the installation)");
    app.add_option("--lang", options.Lang, "Interface language 1..3 (default: as chosen in the settings)")
        ->check(CLI::Range(1, kLanguageCount));
}

void StartTool(const ToolOptions& options) {
    ProgramFolders folders = FoldersOfExecutable(ExecutableFolder(), {UserConfigFolder(), UserDataFolder()});
    if (!options.Data.empty()) folders.Data = PathFromUtf8(options.Data);
    if (!options.LangRoot.empty()) folders.LangRoot = PathFromUtf8(options.LangRoot);
    SetFolders(folders);

    LanguageSet& languages = Languages();
    ReadLangIni(languages, folders.LangRoot);
    ErrorNote refusal;
    languages.LangId = ReadSettings(SettingsFileToRead(folders), &refusal).LangId;
    if (!refusal.Text.empty()) std::cerr << refusal.Text << '\n';
    ChooseLanguage(languages, UserPrimaryLanguage());
    if (options.Lang != 0) languages.LangId = options.Lang;
    ReadInterfaceTexts(languages, folders.LangRoot);
}

}  // namespace tarvisk::cli
