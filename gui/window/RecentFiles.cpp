// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/RecentFiles.h"

#include <algorithm>

#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

constexpr const char* kSection = "Recent";
constexpr const char* kSessionSection = "Session";

#ifdef _WIN32
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

}  // namespace

QStringList ReadRecentFiles(const std::filesystem::path& settingsFile) {
    const UserIni ini = ReadUserIni(settingsFile, kSettingsKind);
    QStringList files;
    for (int i = 0; i < kMostRecentFiles; ++i) {
        const std::string file = ini.File.ReadString(kSection, "File" + std::to_string(i), "");
        if (file.empty()) break;
        files << ToQ(file);
    }
    return files;
}

void WriteRecentFiles(const std::filesystem::path& settingsFile, const QStringList& files) {
    IniFile file = UserIniForWrite(settingsFile, kSettingsKind);
    file.EraseSection(kSection);
    for (int i = 0; i < files.size() && i < kMostRecentFiles; ++i)
        file.WriteString(kSection, "File" + std::to_string(i), files[i].toStdString());
    file.Save();
}

LastSession ReadLastSession(const std::filesystem::path& settingsFile) {
    const UserIni ini = ReadUserIni(settingsFile, kSettingsKind);
    LastSession session;
    session.List = ToQ(ini.File.ReadString(kSessionSection, "Shown", ""));
    session.Hero = std::max(-1, ini.File.ReadInteger(kSessionSection, "Hero", -1));
    session.HeroName = ToQ(ini.File.ReadString(kSessionSection, "HeroName", ""));
    session.Folder = ToQ(ini.File.ReadString(kSessionSection, "Folder", ""));
    return session;
}

void WriteLastSession(const std::filesystem::path& settingsFile, const LastSession& session) {
    IniFile file = UserIniForWrite(settingsFile, kSettingsKind);
    file.WriteString(kSessionSection, "Shown", FromQ(session.List));
    file.WriteInteger(kSessionSection, "Hero", session.Hero);
    file.WriteString(kSessionSection, "HeroName", FromQ(session.HeroName));
    file.WriteString(kSessionSection, "Folder", FromQ(session.Folder));
    file.Save();
}

QStringList WithRecentFile(QStringList files, const QString& file) {
    files.removeIf([&](const QString& kept) { return kept.compare(file, kFileNameCase) == 0; });
    files.prepend(file);
    while (files.size() > kMostRecentFiles) files.removeLast();
    return files;
}

}  // namespace tarvisk::gui
