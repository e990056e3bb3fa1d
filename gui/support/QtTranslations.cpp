// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/foundation/Languages.h"

namespace tarvisk::gui {

QStringList QtTranslationFolders() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QtTranslations::QtTranslations(QObject* parent) : QObject(parent), translator_(new QTranslator(this)) {}

bool QtTranslations::Use(int primaryLanguage) {
    if (installed_) QCoreApplication::removeTranslator(translator_);
    installed_ = false;
    const std::string_view code = LanguageCodeOf(primaryLanguage);
    // Qt speaks English by itself.
    if (code.empty() || code == "en") return false;
    const QString file = "qtbase_" + QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    for (const QString& folder : QtTranslationFolders()) {
        if (translator_->load(file, folder)) {
            installed_ = QCoreApplication::installTranslator(translator_);
            return installed_;
        }
    }
    return false;
}

}  // namespace tarvisk::gui
