// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/ImportReport.h"

#include <algorithm>

#include "core/foundation/Platform.h"

namespace tarvisk {

const char* SkipKindName(SkipKind kind) {
    switch (kind) {
        case SkipKind::UnsafePath: return "unsafe path";
        case SkipKind::DamagedArchive: return "damaged archive";
        case SkipKind::UnreadableFile: return "unreadable";
        case SkipKind::MissingDatabase: return "missing database";
        case SkipKind::MissingFile: return "missing file";
        case SkipKind::BadXml: return "not well-formed XML";
        case SkipKind::BadPicture: return "bad picture";
        case SkipKind::MissingProgramFile: return "missing program file";
        case SkipKind::NameClash: return "name clash";
        case SkipKind::NameTooLong: return "name too long";
        case SkipKind::OverLimit: return "over a limit";
    }
    return "";
}

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Rgb: return "uncompressed";
        case ImageFormat::Dxt1: return "DXT1";
        case ImageFormat::Dxt3: return "DXT3";
        case ImageFormat::Dxt5: return "DXT5";
        case ImageFormat::Bitmap: return "bitmap";
    }
    return "";
}

int ImportReport::SkipCount(SkipKind kind) const {
    return static_cast<int>(
        std::count_if(Skips.begin(), Skips.end(), [kind](const ImportSkip& s) { return s.Kind == kind; }));
}

std::vector<std::string> ImportReport::Lines() const {
    std::vector<std::string> lines;
    switch (Outcome) {
        case ImportOutcome::Completed:
            lines.push_back("Import completed: " + Utf8FromPath(DataFolder) + " and " + Utf8FromPath(LanguageFolder));
            break;
        case ImportOutcome::Cancelled: lines.push_back("Import cancelled; the old data is as it was."); break;
        case ImportOutcome::Failed: lines.push_back("Import failed: " + Failure); break;
    }
    lines.push_back("Archives: " + std::to_string(Archives) + " (" + std::to_string(Entries) + " files, " +
                    std::to_string(Replaced) + " found more than once: the newest taken)");
    lines.push_back("Databases: " + std::to_string(Databases) + " of " + std::to_string(Sources.size()));
    for (const DatabaseSource& source : Sources) {
        std::string line = "  " + source.Name + " <- " + (source.Origin.empty() ? "(missing)" : source.Origin);
        if (source.Candidates > 1) line += " (" + std::to_string(source.Candidates) + " of that name)";
        lines.push_back(std::move(line));
    }
    lines.push_back("Linked files: " + std::to_string(LinkedFiles));
    std::string texts = "Texts: " + std::to_string(Texts);
    if (!LanguageFolder.empty())
        texts += " into " + Utf8FromPath(LanguageFolder.filename()) + (TextLanguageRecognised ? " (recognised)" : "");
    lines.push_back(std::move(texts));
    std::string pictures = "Pictures: " + std::to_string(Pictures);
    std::string formats;
    for (int f = 0; f < kImageFormatCount; ++f) {
        if (PicturesByFormat[static_cast<size_t>(f)] == 0) continue;
        if (!formats.empty()) formats += ", ";
        formats += std::to_string(PicturesByFormat[static_cast<size_t>(f)]) + " " +
                   ImageFormatName(static_cast<ImageFormat>(f));
    }
    if (!formats.empty()) pictures += " (" + formats + ")";
    lines.push_back(std::move(pictures));
    if (DecoderThreads < DecoderThreadsAsked)
        lines.push_back("  decoded on " + std::to_string(DecoderThreads) + " of " +
                        std::to_string(DecoderThreadsAsked) + " threads: the system would not start more");
    lines.push_back("Program files: " + std::to_string(ProgramFiles));
    lines.push_back("Skipped: " + std::to_string(Skips.size()));
    for (const ImportSkip& skip : Skips)
        lines.push_back("  " + std::string(SkipKindName(skip.Kind)) + ": " + skip.Subject + ": " + skip.Reason);
    return lines;
}

}  // namespace tarvisk
