#include "foundation/StartUp.h"

#include "foundation/Languages.h"
#include "foundation/Settings.h"

namespace tarvisk {

void StartProgram(const ProgramFolders& folders, int userPrimaryLanguage) {
    Initializing() = true;
    SetFolders(folders);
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
}

}  // namespace tarvisk
