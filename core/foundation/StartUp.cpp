// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/StartUp.h"

#include "core/foundation/Errors.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

namespace tarvisk {

std::filesystem::path CheckSkillPanelBackground(const std::filesystem::path& dataFolder) {
    if (auto file = GamePaths().Resolve(dataFolder, kSkillPlacePicture)) return *file;
    Fatal("Need File: " + Utf8FromPath(dataFolder / "Misc" / "SkillPlace.bmp"));
}

StartResult StartProgram(const ProgramFolders& folders, int userPrimaryLanguage, SettingsStore& settings) {
    StartResult result;
    SetFolders(folders);
    result.Background = CheckSkillPanelBackground(folders.Data);
    settings.SetInitializing(true);
    LanguageSet& languages = Languages();
    ReadLangIni(languages, folders.LangRoot);

    settings.Read();
    result.SettingsRefused = settings.Refusal();
    languages.LangId = settings.Values().LangId;
    if (ChooseLanguage(languages, userPrimaryLanguage)) {
        settings.Values().LangId = languages.LangId;
        try {
            settings.Write(/*force=*/true);
        } catch (const InputError& error) {
            result.SettingsNotWritten = error.Note();
        }
    }
    ReadInterfaceTexts(languages, folders.LangRoot);
    settings.SetInitializing(false);
    return result;
}

std::string MainWindowCaption(std::string_view captionTemplate) {
    return ReplaceAllNoCase(ReplaceAllNoCase(captionTemplate, "<SelfVer>", kProgramVersion), "<GameVer>", kGameVersion);
}

}  // namespace tarvisk
