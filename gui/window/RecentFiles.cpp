// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/RecentFiles.h"

#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

constexpr const char* kSection = "Recent";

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

QStringList WithRecentFile(QStringList files, const QString& file) {
    files.removeIf([&](const QString& kept) { return kept.compare(file, kFileNameCase) == 0; });
    files.prepend(file);
    while (files.size() > kMostRecentFiles) files.removeLast();
    return files;
}

}  // namespace tarvisk::gui
