// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/ErrorTexts.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

#include "core/foundation/Errors.h"
#include "core/foundation/Text.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// The interface text of each kind; none for Other.
WindowText TextOf(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Other: break;
        case ErrorKind::FileMissing: return WindowText::FileMissing;
        case ErrorKind::FileIsFolder: return WindowText::FileIsFolder;
        case ErrorKind::FileNotRegular: return WindowText::FileNotRegular;
        case ErrorKind::FileTooLarge: return WindowText::FileTooLarge;
        case ErrorKind::FileUnreadable: return WindowText::FileUnreadable;
        case ErrorKind::FileEmpty: return WindowText::FileEmpty;
        case ErrorKind::FileUtf16: return WindowText::FileUtf16;
        case ErrorKind::FileBinary: return WindowText::FileBinary;
        case ErrorKind::FileNotWritten: return WindowText::FileUnwritable;
        case ErrorKind::NoListSections: return WindowText::NoListSections;
        case ErrorKind::UnknownCode: return WindowText::UnknownCode;
        case ErrorKind::ValueOutOfRange: return WindowText::ValueOutOfRange;
        case ErrorKind::NamesNotUtf8: return WindowText::NamesNotUtf8;
        case ErrorKind::HeroesPastList: return WindowText::HeroesPastList;
        case ErrorKind::FolderNotCreated: return WindowText::FolderNotCreated;
        case ErrorKind::OutputInGame: return WindowText::OutputInGame;
        case ErrorKind::FolderIsLink: return WindowText::FolderIsLink;
        case ErrorKind::FolderIsFile: return WindowText::FolderIsFile;
        case ErrorKind::FolderNotOurs: return WindowText::FolderNotOurs;
        case ErrorKind::LinkNotWrittenInto: return WindowText::LinkNotWrittenInto;
        case ErrorKind::FileForFolder: return WindowText::FileForFolder;
        case ErrorKind::NoDataFolder: return WindowText::NoDataFolder;
        case ErrorKind::NoArchives: return WindowText::NoArchives;
        case ErrorKind::DataUnusable: return WindowText::DataUnusable;
        case ErrorKind::NotSwappedIn: return WindowText::NotSwappedIn;
    }
    return WindowText::UnknownError;
}

// The reasons a player meets (no rights, a missing file, a full disk), each in the player's words.
struct NamedReason {
    std::errc Condition;
    WindowText Text;
};
constexpr NamedReason kNamedReasons[] = {
    {std::errc::permission_denied, WindowText::ReasonNoAccess},
    {std::errc::operation_not_permitted, WindowText::ReasonNoAccess},
    {std::errc::no_such_file_or_directory, WindowText::ReasonNoSuchFile},
    {std::errc::no_space_on_device, WindowText::ReasonDiskFull},
    {std::errc::file_too_large, WindowText::ReasonDiskFull},
    {std::errc::read_only_file_system, WindowText::ReasonReadOnly},
    {std::errc::filename_too_long, WindowText::ReasonNameTooLong},
    {std::errc::too_many_files_open, WindowText::ReasonTooManyFiles},
    {std::errc::too_many_files_open_in_system, WindowText::ReasonTooManyFiles},
    {std::errc::io_error, WindowText::ReasonDeviceError},
    {std::errc::is_a_directory, WindowText::ReasonIsFolder},
    {std::errc::device_or_resource_busy, WindowText::ReasonInUse},
    {std::errc::text_file_busy, WindowText::ReasonInUse},
    // Windows' "invalid name" (a character or a device name the place refuses) arrives as this.
    {std::errc::invalid_argument, WindowText::ReasonBadName},
};

}  // namespace

QString PathText(const std::string& utf8Path) { return QDir::toNativeSeparators(ToQ(utf8Path)); }

QString SystemReasonText(std::error_code reason) {
    if (!reason) return LangQ(WindowText::ReasonUnknown);
    for (const NamedReason& named : kNamedReasons)
        if (reason == named.Condition) return LangQ(named.Text);
    return ToQ(reason.message());
}

QString NamesText(const std::vector<std::string>& names, int64_t count) {
    QStringList shown;
    for (const std::string& name : names) shown << ToQ(name);
    QString text = shown.join(", ");
    const int64_t more = count - static_cast<int64_t>(names.size());
    if (more > 0) text += ' ' + LangQ(WindowText::AndMore).replace("<Count>", QString::number(more));
    return text;
}

QString NoteText(const ErrorNote& note) {
    const QString worded = DetailText(note.Detail);
    return worded.isEmpty() ? ToQ(note.Text) : worded;
}

QString DetailText(const ErrorDetail& detail) {
    if (detail.Kind == ErrorKind::Other) return {};
    const int64_t count = std::max<int64_t>(detail.Count, static_cast<int64_t>(detail.Names.size()));
    return ToQ(
        WithFields(LangText(Number(TextOf(detail.Kind))), {{"<File>", FromQ(PathText(detail.File))},
                                                           {"<Section>", detail.Section},
                                                           {"<Hero>", EscapeControls(detail.Hero)},
                                                           {"<Field>", detail.Field},
                                                           {"<Value>", std::to_string(detail.Value)},
                                                           {"<Low>", std::to_string(detail.Low)},
                                                           {"<High>", std::to_string(detail.High)},
                                                           {"<Limit>", std::to_string(detail.Limit)},
                                                           {"<Count>", std::to_string(detail.Count)},
                                                           {"<Names>", FromQ(NamesText(detail.Names, count))},
                                                           {"<Reason>", FromQ(SystemReasonText(detail.Reason))}}));
}

}  // namespace tarvisk::gui
