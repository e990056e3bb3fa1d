// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between the core's UTF-8 strings and paths and Qt's strings.

#include <QString>
#include <filesystem>
#include <string>

#include "core/foundation/Languages.h"

namespace tarvisk::gui {

inline QString ToQ(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

// The numbered interface text of the current language.
inline QString LangQ(int number) { return ToQ(LangText(number)); }

inline QString PathToQ(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }
inline std::filesystem::path PathFromQ(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace tarvisk::gui
