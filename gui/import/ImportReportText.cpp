// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/import/ImportReportText.h"

#include "core/foundation/Platform.h"
#include "core/import/ImportReport.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

QString Counted(WindowText text, int64_t count) { return LangQ(text).replace("<Count>", QString::number(count)); }

QString SkipKindText(SkipKind kind) { return LangQ(Number(WindowText::FirstSkipKind) + static_cast<int>(kind)); }

// The formats' names: the compressed ones are names of their own in every language.
QString FormatText(ImageFormat format) {
    switch (format) {
        case ImageFormat::Rgb: return LangQ(WindowText::ReportUncompressed);
        case ImageFormat::Bitmap: return LangQ(WindowText::ReportBitmaps);
        case ImageFormat::Dxt1:
        case ImageFormat::Dxt3:
        case ImageFormat::Dxt5: break;
    }
    return ImageFormatName(format);
}

QString OutcomeLine(const ImportReport& report) {
    switch (report.Outcome) {
        case ImportOutcome::Completed:
            return LangQ(WindowText::ReportCompleted)
                .replace("<Data>", PathText(Utf8FromPath(report.DataFolder)))
                .replace("<Texts>", PathText(Utf8FromPath(report.LanguageFolder)));
        case ImportOutcome::Cancelled: return LangQ(WindowText::ImportCancelled);
        case ImportOutcome::Failed: break;
    }
    return LangQ(WindowText::ReportFailed).replace("<Reason>", ImportFailureText(report));
}

QString SourceLine(const DatabaseSource& source) {
    QString line = "  " + ToQ(source.Name) + " <- " +
                   (source.Origin.empty() ? LangQ(WindowText::ReportSourceMissing) : ToQ(source.Origin));
    if (source.Candidates > 1) line += ' ' + Counted(WindowText::ReportSameName, source.Candidates);
    return line;
}

QString TextsLine(const ImportReport& report) {
    if (report.LanguageFolder.empty()) return Counted(WindowText::ReportTexts, report.Texts);
    QString line = Counted(WindowText::ReportTextsInto, report.Texts)
                       .replace("<Folder>", PathToQ(report.LanguageFolder.filename()));
    if (report.TextLanguageRecognised) line += ' ' + LangQ(WindowText::ReportRecognised);
    return line;
}

QString PicturesLine(const ImportReport& report) {
    QStringList formats;
    for (int f = 0; f < kImageFormatCount; ++f)
        if (const int count = report.PicturesByFormat[static_cast<size_t>(f)])
            formats << QString::number(count) + ' ' + FormatText(static_cast<ImageFormat>(f));
    QString line = Counted(WindowText::ReportPictures, report.Pictures);
    if (!formats.isEmpty()) line += " (" + formats.join(", ") + ')';
    return line;
}

}  // namespace

QString ImportFailureText(const ImportReport& report) { return NoteText({report.Failure, report.FailureDetail}); }

QStringList ImportReportLines(const ImportReport& report) {
    QStringList lines = {OutcomeLine(report),
                         Counted(WindowText::ReportArchives, report.Archives)
                             .replace("<Files>", QString::number(report.Entries))
                             .replace("<Replaced>", QString::number(report.Replaced)),
                         Counted(WindowText::ReportDatabases, report.Databases)
                             .replace("<Total>", QString::number(report.Sources.size()))};
    for (const DatabaseSource& source : report.Sources) lines << SourceLine(source);
    lines << Counted(WindowText::ReportLinkedFiles, report.LinkedFiles) << TextsLine(report) << PicturesLine(report);
    if (report.DecoderThreads < report.DecoderThreadsAsked)
        lines << "  " + LangQ(WindowText::ReportThreads)
                            .replace("<Threads>", QString::number(report.DecoderThreads))
                            .replace("<Asked>", QString::number(report.DecoderThreadsAsked));
    lines << Counted(WindowText::ReportProgramFiles, report.ProgramFiles)
          << Counted(WindowText::ReportSkipped, static_cast<int64_t>(report.Skips.size()));
    for (const ImportSkip& skip : report.Skips)
        lines << "  " + SkipKindText(skip.Kind) + ": " + ToQ(skip.Subject) + ": " + ToQ(skip.Reason);
    return lines;
}

}  // namespace tarvisk::gui
