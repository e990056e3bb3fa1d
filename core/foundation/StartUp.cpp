#include "foundation/StartUp.h"

#include "foundation/GamePath.h"
#include "foundation/Languages.h"
#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"

namespace tarvisk {

std::filesystem::path CheckSkillPanelBackground(const std::filesystem::path& dataFolder) {
    if (auto file = GamePaths().Resolve(dataFolder, "\\Misc\\SkillPlace.bmp")) return *file;
    Fatal("Need File: " + (dataFolder / "Misc" / "SkillPlace.bmp").string());
}

std::filesystem::path StartProgram(const ProgramFolders& folders, int userPrimaryLanguage) {
    SetFolders(folders);
    std::filesystem::path background = CheckSkillPanelBackground(folders.Data);
    Initializing() = true;
    LanguageSet& languages = Languages();
    ReadLangIni(languages, folders.LangRoot);

    Settings& settings = CurrentSettings();
    settings = ReadSettings(SettingsFile());
    languages.LangId = settings.LangId;
    if (ChooseLanguage(languages, userPrimaryLanguage)) {
        settings.LangId = languages.LangId;
        WriteSettings(SettingsFile(), settings, /*force=*/true);
    }
    ReadInterfaceTexts(languages, folders.LangRoot);
    Initializing() = false;
    return background;
}

std::string MainWindowCaption(std::string_view captionTemplate) {
    return ReplaceAllNoCase(ReplaceAllNoCase(captionTemplate, "<SelfVer>", kProgramVersion), "<GameVer>", kGameVersion);
}

}  // namespace tarvisk
