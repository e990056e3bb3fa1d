// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/GameImport.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"
#include "core/foundation/Threads.h"
#include "core/import/ArchiveIndex.h"
#include "core/import/DataReferences.h"
#include "core/import/DdsImage.h"
#include "core/import/FolderSwap.h"
#include "core/import/OutputFolder.h"
#include "core/import/PictureDecoders.h"
#include "core/import/StagedFolder.h"
#include "core/import/TextLanguage.h"
#include "core/refdata/FixedPictures.h"
#include "core/refdata/TextItem.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

namespace fs = std::filesystem;

// Thrown to unwind when the observer asks the import to stop.
struct ImportCancelled {};

// Thrown when a folder the import would replace was not made by it.
struct NotOurFolder {
    fs::path Folder;
    ErrorNote Reason;
};

// The folder cannot be created, for the system's reason.
[[noreturn]] void FolderNotCreated(const std::string& text, const fs::path& folder, std::error_code reason) {
    throw InputError(text, FileDetail(ErrorKind::FolderNotCreated, folder, reason));
}

// Far above what any real game's data needs (databases of a few MiB, a few hundred MiB written in
// all); a mod archive that asks for more is built to hurt, and what is over is skipped.
constexpr uint64_t kMaxParsedBytes = 256u * 1024 * 1024;         // databases and linked files held parsed
constexpr uint64_t kMaxImportOutputBytes = 1024u * 1024 * 1024;  // everything written
// Left free on the output folder's disk for everything else.
constexpr uint64_t kFreeSpaceMargin = 64u * 1024 * 1024;

// The texts the language is recognised from: enough for a clear answer, few enough to be quick.
constexpr size_t kLanguageSamples = 500;

// The folder of ours below the output folder that holds the new folders while they are filled,
// and the old ones after the swap. Removed in every case.
class StagingArea {
public:
    explicit StagingArea(const fs::path& outputFolder) {
        std::error_code ec;
        fs::create_directories(outputFolder, ec);
        if (ec) FolderNotCreated("Cannot create " + QuotedPath(outputFolder) + ": " + ec.message(), outputFolder, ec);
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = outputFolder / (".tarvisk-import-" + Hex8(random()));
            if (fs::create_directory(candidate, ec)) {
                path_ = candidate;
                return;
            }
            if (ec)
                FolderNotCreated("Cannot create a folder in " + QuotedPath(outputFolder) + ": " + ec.message(),
                                 outputFolder, ec);
        }
        FolderNotCreated("Cannot create a folder in " + QuotedPath(outputFolder), outputFolder, {});
    }
    ~StagingArea() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    StagingArea(const StagingArea&) = delete;
    StagingArea& operator=(const StagingArea&) = delete;

    const fs::path& Path() const noexcept { return path_; }

private:
    fs::path path_;
};

bool IsBitmapFile(std::string_view bytes) { return bytes.substr(0, 2) == "BM"; }

// The entries of a folder whose extension is the one given (letter case ignored), by name: the
// regular files, and the others of such a name (a folder, a pipe, a device), which are no archives
// and are never opened (reading a pipe would wait for ever).
struct EntriesWithExtension {
    std::vector<fs::path> Files;
    std::vector<fs::path> NotFiles;
};

EntriesWithExtension ListEntriesWithExtension(const fs::path& folder, std::string_view extension) {
    EntriesWithExtension entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!EqualsNoCase(Utf8FromPath(it->path().extension()), extension)) continue;
        std::error_code typeError;
        (it->is_regular_file(typeError) ? entries.Files : entries.NotFiles).push_back(it->path());
    }
    auto byName = [](const fs::path& a, const fs::path& b) {
        return CompareNoCase(Utf8FromPath(a.filename()), Utf8FromPath(b.filename())) < 0;
    };
    std::sort(entries.Files.begin(), entries.Files.end(), byName);
    std::sort(entries.NotFiles.begin(), entries.NotFiles.end(), byName);
    return entries;
}

// What an entry that is not a regular file is, for the report.
std::string NotAFileReason(const fs::path& entry) {
    std::error_code ec;
    if (fs::is_directory(entry, ec)) return "it is a folder, not an archive";
    return "it is not a file (a pipe, socket or device) and is not read";
}

// The sub-folder of that name, letter case ignored; nothing when there is none.
std::optional<fs::path> SubFolder(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    fs::path exact = folder / PathFromUtf8(name);
    if (fs::is_directory(exact, ec)) return exact;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && EqualsNoCase(Utf8FromPath(it->path().filename()), name)) return it->path();
    }
    return std::nullopt;
}

class Importer {
public:
    Importer(const ImportOptions& options, ImportObserver* observer) : options_(options), observer_(observer) {}

    ImportReport Run() {
        try {
            report_.DataFolder = options_.OutputFolder / "Common";
            CheckOutputFolder();
            staging_ = std::make_unique<StagingArea>(options_.OutputFolder);
            auto [limit, limitReason] = OutputLimit();
            budget_ = std::make_unique<OutputBudget>(limit, std::move(limitReason));
            data_ = std::make_unique<StagedFolder>(staging_->Path() / "Common", *budget_);
            texts_ = std::make_unique<StagedFolder>(staging_->Path() / "Texts", *budget_);
            IndexArchives();
            CopyProgramPictures();
            ImportDataFiles();
            FollowReferences();
            ImportTexts();
            ImportPictures();
            Finish();
            report_.Outcome = ImportOutcome::Completed;
        } catch (const ImportCancelled&) {
            report_.Outcome = ImportOutcome::Cancelled;
        } catch (const NotOurFolder& error) {
            report_.Outcome = ImportOutcome::Failed;
            report_.Failure = error.Reason.Text + "; it is left as it is";
            report_.FailureDetail = error.Reason.Detail;
            report_.NotOurs = error.Folder;
        } catch (const TarviskError& error) {
            report_.Outcome = ImportOutcome::Failed;
            report_.Failure = error.what();
            report_.FailureDetail = error.Detail();
        } catch (const std::exception& error) {
            report_.Outcome = ImportOutcome::Failed;
            report_.Failure = error.what();
        }
        texts_.reset();
        data_.reset();
        staging_.reset();
        return std::move(report_);
    }

private:
    // ---- The output folder ---------------------------------------------------------------------

    // Refuses an output folder the import could damage before anything is read or written: the
    // game's own folder, a "Local" the import cannot safely write into, and a "Common" it did not make.
    void CheckOutputFolder() const {
        if (IsSameOrInside(options_.OutputFolder, options_.GameFolder))
            throw InputError("The output folder " + QuotedPath(options_.OutputFolder) +
                                 " is the game's folder or inside it; choose a folder of its own",
                             FileDetail(ErrorKind::OutputInGame, options_.OutputFolder));
        if (auto problem = WhyNotWriteInto(options_.OutputFolder / "Local")) throw InputError(*problem);
        CheckReplaceable(report_.DataFolder);
    }

    void CheckReplaceable(const fs::path& target) const {
        if (auto problem = WhyNotReplace(target, options_.ReplaceAnyFolder)) throw NotOurFolder{target, *problem};
    }

    // What the import may write in all: a limit far above any real game's data, and never more
    // than the disk holding the output folder has free, less a margin for everything else.
    std::pair<uint64_t, std::string> OutputLimit() const {
        std::error_code ec;
        const fs::space_info space = fs::space(options_.OutputFolder, ec);
        const uint64_t free = ec ? kMaxImportOutputBytes : space.available;
        const uint64_t usable = free > kFreeSpaceMargin ? free - kFreeSpaceMargin : 0;
        if (usable < kMaxImportOutputBytes)
            return {usable, "the disk of " + QuotedPath(options_.OutputFolder) + " has too little free space"};
        return {kMaxImportOutputBytes,
                "the import's output would pass its limit of " + std::to_string(kMaxImportOutputBytes >> 20) + " MiB"};
    }

    // ---- Progress and cancel -------------------------------------------------------------------

    // Tells the observer and, until the new folders are put in place, stops when it asks to.
    void Progress(ImportStage stage, int64_t done, int64_t total) {
        if (!observer_) return;
        observer_->Progress(stage, done, total);
        if (!swapped_ && observer_->CancelRequested()) throw ImportCancelled{};
    }

    void Skip(SkipKind kind, std::string subject, std::string reason) {
        std::lock_guard lock(reportMutex_);
        report_.Skips.push_back({kind, std::move(subject), std::move(reason)});
    }

    // ---- Archives --------------------------------------------------------------------------------

    void IndexArchives() {
        auto dataFolder = SubFolder(options_.GameFolder, "data");
        if (!dataFolder)
            throw InputError(QuotedPath(options_.GameFolder) + " has no \"data\" folder: is it the game's folder?",
                             FileDetail(ErrorKind::NoDataFolder, options_.GameFolder));
        std::vector<fs::path> archives = ArchivesIn(*dataFolder, ".pak");
        if (archives.empty())
            throw InputError(QuotedPath(*dataFolder) + " holds no game archives (*.pak)",
                             FileDetail(ErrorKind::NoArchives, *dataFolder));
        if (options_.WithMods) {
            if (auto mods = SubFolder(options_.GameFolder, "UserMODs")) {
                std::vector<fs::path> modArchives = ArchivesIn(*mods, ".h5u");
                archives.insert(archives.end(), modArchives.begin(), modArchives.end());
            }
        }
        for (size_t i = 0; i < archives.size(); ++i) {
            Progress(ImportStage::Archives, static_cast<int64_t>(i), static_cast<int64_t>(archives.size()));
            std::vector<ImportSkip> skips;
            if (index_.Add(archives[i], skips)) ++report_.Archives;
            report_.Skips.insert(report_.Skips.end(), skips.begin(), skips.end());
        }
        report_.Entries = static_cast<int64_t>(index_.EntryCount());
        report_.Replaced = index_.ReplacedCount();
    }

    // The archive files of a folder; entries of such a name that are no files are reported.
    std::vector<fs::path> ArchivesIn(const fs::path& folder, std::string_view extension) {
        EntriesWithExtension entries = ListEntriesWithExtension(folder, extension);
        for (const fs::path& entry : entries.NotFiles)
            Skip(SkipKind::DamagedArchive, Utf8FromPath(entry.filename()), NotAFileReason(entry));
        return std::move(entries.Files);
    }

    // The entry's bytes; nothing (and a skip) when they cannot be read.
    std::optional<std::string> Read(const ArchiveEntry& entry) {
        std::string problem;
        auto bytes = index_.Read(entry, problem);
        if (!bytes) Skip(SkipKind::UnreadableFile, index_.Describe(entry), problem);
        return bytes;
    }

    // Writes what `subject` names (the file that refers to it and the reference), read from the
    // archive entry `origin`. False, and a skip, when it is not written: a file or folder of that
    // name is in the way, the name is too long for the file system, or the output's budget is spent.
    bool Write(StagedFolder& folder, const SafePath& path, std::string_view bytes, const std::string& subject,
               const std::string& origin) {
        switch (folder.Write(path, bytes)) {
            case StagedFolder::WriteResult::Written:
            case StagedFolder::WriteResult::AlreadyThere: return true;
            case StagedFolder::WriteResult::Conflict:
                Skip(SkipKind::NameClash, subject, "a file and a folder would have the name \"" + path.Joined() + "\"");
                return false;
            case StagedFolder::WriteResult::NameTooLong:
                Skip(SkipKind::NameTooLong, subject, origin + ": its name is longer than the file system takes");
                return false;
            case StagedFolder::WriteResult::OverBudget:
                Skip(SkipKind::OverLimit, subject, origin + ": " + budget_->Reason());
                return false;
        }
        return false;
    }

    // ---- The program's own pictures --------------------------------------------------------------

    // Written before any of the game's files, so a game file of the same name cannot displace them.
    void CopyProgramPictures() {
        GamePathResolver resolver;
        const std::vector<std::string> pictures = ProgramPictureFiles();
        for (size_t i = 0; i < pictures.size(); ++i) {
            Progress(ImportStage::ProgramFiles, static_cast<int64_t>(i), static_cast<int64_t>(pictures.size()));
            auto from = resolver.Resolve(options_.ProgramDataFolder, pictures[i]);
            if (!from) {
                Skip(SkipKind::MissingProgramFile,
                     Utf8FromPath(options_.ProgramDataFolder / PathFromUtf8(ReferencePath(pictures[i]).Joined())),
                     "not found; the program's own pictures come with the program");
                continue;
            }
            if (data_->Copy(*from, ReferencePath(pictures[i])) == StagedFolder::WriteResult::Written)
                ++report_.ProgramFiles;
        }
    }

    // ---- Catalogue and databases -----------------------------------------------------------------

    // The entry of the file's name; when several, the one in its usual folder, then the one
    // nearest the root, then the first by path.
    const ArchiveEntry* Locate(const DataFileName& file, DatabaseSource& source) {
        std::vector<const ArchiveEntry*> candidates = index_.WithFileName(file.Name);
        source.Candidates = static_cast<int>(candidates.size());
        const std::string usual = FoldedAscii(std::string(file.Folder) + file.Name);
        auto rank = [&usual](const ArchiveEntry* entry) {
            const std::string folded = FoldedAscii(entry->Path);
            return std::make_pair(folded == usual ? 0 : 1, std::count(folded.begin(), folded.end(), '/'));
        };
        auto best = std::min_element(candidates.begin(), candidates.end(),
                                     [&](const ArchiveEntry* a, const ArchiveEntry* b) { return rank(a) < rank(b); });
        return best == candidates.end() ? nullptr : *best;
    }

    // A database or a file one links to; nothing (and a skip) when it is larger than any of the
    // game's, or the ones read before already hold as much as the import keeps parsed.
    std::optional<std::string> ReadDatabase(const ArchiveEntry& entry) {
        if (entry.Size > kMaxDatabaseFileSize) {
            Skip(SkipKind::OverLimit, index_.Describe(entry),
                 "larger than any database of the game (the limit is " + std::to_string(kMaxDatabaseFileSize >> 20) +
                     " MiB)");
            return std::nullopt;
        }
        if (parsedBytes_ + entry.Size > kMaxParsedBytes) {
            Skip(SkipKind::OverLimit, index_.Describe(entry),
                 "the databases read before hold " + std::to_string(kMaxParsedBytes >> 20) +
                     " MiB already, far more than the game's");
            return std::nullopt;
        }
        parsedBytes_ += entry.Size;
        return Read(entry);
    }

    // Parses the bytes into a document the import keeps; its document element, or an empty node
    // (and a skip) when they are not well-formed XML.
    pugi::xml_node Parse(const std::string& bytes, const std::string& subject) {
        auto file = std::make_unique<XmlFile>();
        pugi::xml_parse_result result = file->Document.load_buffer(bytes.data(), bytes.size());
        if (!result) {
            Skip(SkipKind::BadXml, subject,
                 std::string(result.description()) + " at offset " + std::to_string(result.offset) +
                     "; written as it is");
            return {};
        }
        documents_.push_back(std::move(file));
        return documents_.back()->Root();
    }

    void ImportDataFiles() {
        for (size_t i = 0; i < kDataFiles.size(); ++i) {
            Progress(ImportStage::Databases, static_cast<int64_t>(i), static_cast<int64_t>(kDataFiles.size()));
            const DataFileName& file = kDataFiles[i];
            DatabaseSource source{file.Name, {}, 0};
            const ArchiveEntry* entry = Locate(file, source);
            if (!entry) {
                Skip(SkipKind::MissingDatabase, file.Name, "in none of the archives");
            } else if (auto bytes = ReadDatabase(*entry)) {
                source.Origin = index_.Describe(*entry);
                if (Write(*data_, EntryPath(file.Name), *bytes, file.Name, source.Origin)) {
                    ++report_.Databases;
                    if (pugi::xml_node root = Parse(*bytes, source.Origin)) {
                        databases_.emplace_back(file.Name, root);
                        if (file.Essential) usable_.insert(file.Name);
                    }
                }
            }
            report_.Sources.push_back(std::move(source));
        }
    }

    // ---- Files the databases link to --------------------------------------------------------------

    pugi::xml_node OpenLinked(std::string_view database, const std::string& reference) {
        const SafePath path = ReferencePath(reference);
        const std::string key = path.Key();
        if (auto known = linked_.find(key); known != linked_.end()) return known->second;
        pugi::xml_node root;
        const ArchiveEntry* entry = index_.Find(path);
        if (!entry) {
            Skip(SkipKind::MissingFile, std::string(database) + ": " + reference, "in none of the archives");
        } else if (auto bytes = ReadDatabase(*entry)) {
            const std::string origin = index_.Describe(*entry);
            if (Write(*data_, path, *bytes, std::string(database) + ": " + reference, origin)) {
                ++report_.LinkedFiles;
                root = Parse(*bytes, origin);
            }
        }
        linked_.emplace(key, root);
        return root;
    }

    void FollowReferences() {
        LinkOpener open = [this](std::string_view database, const std::string& reference) {
            Progress(ImportStage::LinkedFiles, static_cast<int64_t>(linked_.size()), 0);
            return OpenLinked(database, reference);
        };
        for (const auto& [name, root] : databases_) CollectReferences(name, root, open, references_);
        report_.Skips.insert(report_.Skips.end(), references_.Refused.begin(), references_.Refused.end());
    }

    // ---- Texts -------------------------------------------------------------------------------------

    // Texts are read twice, a few to recognise their language, then one at a time to be written,
    // so that however many a mod lists, only one is held at a time.
    void ImportTexts() {
        const std::vector<LocatedText> texts = LocateTexts();
        ChooseTextLanguage(texts);
        CopyProgramLanguageFiles();
        const auto total = static_cast<int64_t>(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            Progress(ImportStage::Texts, static_cast<int64_t>(i), total);
            const auto& [text, entry] = texts[i];
            if (auto bytes = Read(*entry))
                if (Write(*texts_, text->Path, *bytes, text->Reference, index_.Describe(*entry))) ++report_.Texts;
        }
    }

    using LocatedText = std::pair<const TextReference*, const ArchiveEntry*>;

    // Each text path once, with its archive entry; those missing or too large are reported.
    std::vector<LocatedText> LocateTexts() {
        std::vector<LocatedText> texts;
        std::unordered_set<std::string> seen;
        for (const TextReference& text : references_.Texts) {
            if (!seen.insert(text.Path.Key()).second) continue;
            const ArchiveEntry* entry = index_.Find(text.Path);
            if (!entry) {
                Skip(SkipKind::MissingFile, text.Reference, "in none of the archives");
            } else if (entry->Size > kMaxTextFileSize) {
                Skip(SkipKind::OverLimit, index_.Describe(*entry), "larger than any text of the game");
            } else {
                texts.emplace_back(&text, entry);
            }
        }
        return texts;
    }

    void ChooseTextLanguage(const std::vector<LocatedText>& texts) {
        int language = options_.TextLanguage;
        if (language < 1 || language > kLanguageCount) {
            std::vector<std::string> samples;
            std::string problem;  // an unreadable text is reported when it is written
            for (size_t i = 0; i < texts.size() && samples.size() < kLanguageSamples; ++i)
                if (auto bytes = index_.Read(*texts[i].second, problem)) samples.push_back(DecodeTextFile(*bytes));
            const int code = RecognizeTextLanguage(samples);
            language = 0;
            for (int n = 1; n <= kLanguageCount && code != 0 && language == 0; ++n)
                if (options_.Languages[n].Code == code) language = n;
            report_.TextLanguageRecognised = language != 0;
            if (language == 0) language = std::clamp(options_.FallbackLanguage, 1, kLanguageCount);
        }
        // The folder name comes from "Lang.ini" and names a folder below the output folder.
        const std::string& path = options_.Languages[language].Path;
        const SafePath folder = EntryPath(path);
        if (!folder.Usable() || folder.Steps.size() != 1 || folder.Steps[0] != path)
            throw InputError("The folder of language " + std::to_string(language) + " (\"" + path +
                             "\" in Lang.ini) is not a plain folder name");
        report_.TextLanguage = language;
        report_.LanguageFolder = options_.OutputFolder / "Local" / PathFromUtf8(path);
        CheckReplaceable(report_.LanguageFolder);
    }

    void CopyProgramLanguageFiles() {
        const fs::path folder = options_.ProgramLangRoot / PathFromUtf8(options_.Languages[report_.TextLanguage].Path);
        for (std::string_view name : {kInterfaceFileName, kFlagFileName}) {
            std::error_code ec;
            const fs::path from = folder / PathFromUtf8(name);
            if (!fs::is_regular_file(from, ec)) {
                Skip(SkipKind::MissingProgramFile, Utf8FromPath(from),
                     "not found; the program's own language files come with the program");
                continue;
            }
            if (texts_->Copy(from, EntryPath(name)) == StagedFolder::WriteResult::Written) ++report_.ProgramFiles;
        }
    }

    // ---- Pictures ----------------------------------------------------------------------------------

    void ImportPictures() {
        const unsigned threads = UsableThreadCount(options_.Threads);
        PictureDecoders decoders(threads, [this](PictureJob& job) { Decode(job); });
        report_.DecoderThreadsAsked = static_cast<int>(threads);
        report_.DecoderThreads = static_cast<int>(decoders.Threads());
        std::unordered_set<std::string> seen;
        const auto total = static_cast<int64_t>(references_.Pictures.size());
        for (size_t i = 0; i < references_.Pictures.size(); ++i) {
            Progress(ImportStage::Pictures, decoders.Done(), total);
            const PictureReference& picture = references_.Pictures[i];
            if (!seen.insert(picture.Bitmap.Key()).second) continue;
            if (auto job = PrepareJob(picture)) decoders.Submit(std::move(*job));
        }
        decoders.Finish([&] { Progress(ImportStage::Pictures, decoders.Done(), total); });
    }

    // Reads what the picture's reference names and, when that is a texture description, the
    // image it names in turn.
    std::optional<PictureJob> PrepareJob(const PictureReference& picture) {
        const ArchiveEntry* entry = index_.Find(picture.Source);
        if (!entry) {
            Skip(SkipKind::MissingFile, picture.Reference, "in none of the archives");
            return std::nullopt;
        }
        auto bytes = ReadImage(*entry);
        if (!bytes) return std::nullopt;
        if (IsDdsFile(*bytes) || IsBitmapFile(*bytes))
            return PictureJob{&picture, index_.Describe(*entry), std::move(*bytes)};

        // A texture description: its "DestName" names the image, relative to its own folder.
        pugi::xml_document description;
        if (!description.load_buffer(bytes->data(), bytes->size())) {
            Skip(SkipKind::BadPicture, picture.Reference,
                 index_.Describe(*entry) + " is neither an image nor a texture description");
            return std::nullopt;
        }
        auto href = Attribute(description.document_element().child("DestName"), "href");
        if (!href || href->empty()) {
            Skip(SkipKind::BadPicture, picture.Reference, index_.Describe(*entry) + " names no image (no DestName)");
            return std::nullopt;
        }
        const SafePath imagePath = ResolveAgainst(picture.Source.Folder(), href->substr(0, href->find('#')));
        if (!imagePath.Usable()) {
            Skip(SkipKind::UnsafePath, index_.Describe(*entry) + ": " + std::string(*href), imagePath.Problem);
            return std::nullopt;
        }
        const ArchiveEntry* image = index_.Find(imagePath);
        if (!image) {
            Skip(SkipKind::MissingFile, picture.Reference,
                 "its image " + imagePath.Joined() + " is in none of the archives");
            return std::nullopt;
        }
        auto imageBytes = ReadImage(*image);
        if (!imageBytes) return std::nullopt;
        return PictureJob{&picture, index_.Describe(*image), std::move(*imageBytes)};
    }

    // An image (or its description); one too large to be a picture the program shows is skipped.
    std::optional<std::string> ReadImage(const ArchiveEntry& entry) {
        if (entry.Size > kMaxImageBytes) {
            Skip(SkipKind::BadPicture, index_.Describe(entry), "too large for a picture the program shows");
            return std::nullopt;
        }
        return Read(entry);
    }

    // On a decoder thread.
    void Decode(PictureJob& job) {
        ImageFormat format = ImageFormat::Bitmap;
        std::string bitmap;
        if (IsBitmapFile(job.Bytes)) {
            bitmap = std::move(job.Bytes);
        } else {
            DecodedImage decoded = DecodeDds(job.Bytes);
            if (!decoded.Ok()) {
                Skip(SkipKind::BadPicture, job.Picture->Reference, job.ImageName + ": " + decoded.Problem);
                return;
            }
            format = decoded.Format;
            bitmap = EncodeBmp(decoded.Image);
        }
        if (!Write(*data_, job.Picture->Bitmap, bitmap, job.Picture->Reference, job.ImageName)) return;
        std::lock_guard lock(reportMutex_);
        ++report_.Pictures;
        ++report_.PicturesByFormat[static_cast<size_t>(format)];
    }

    // ---- Putting the new folders in place -------------------------------------------------------------

    void Finish() {
        Progress(ImportStage::Finishing, 0, 1);
        std::string missing;
        ErrorDetail unusable;
        unusable.Kind = ErrorKind::DataUnusable;
        for (const DataFileName& file : kDataFiles) {
            if (!file.Essential || usable_.count(file.Name)) continue;
            if (!missing.empty()) missing += ", ";
            missing += file.Name;
            unusable.Names.push_back(file.Name);
        }
        if (!missing.empty())
            throw InputError("The game's data is not usable without " + missing +
                                 " (missing or damaged, see below); the old data is kept",
                             std::move(unusable));

        // The folders are marked as the program's, so that the next import may replace them; what
        // stands at their places is checked again, as the player may have put something there meanwhile.
        for (StagedFolder* folder : {data_.get(), texts_.get()})
            if (folder->Write(EntryPath(kImportMarkerFileName), kImportMarkerText) !=
                StagedFolder::WriteResult::Written)
                throw InputError("Cannot write the marker of " + QuotedPath(folder->Root()),
                                 FileDetail(ErrorKind::FileNotWritten, folder->Root() / kImportMarkerFileName));
        CheckReplaceable(report_.DataFolder);
        CheckReplaceable(report_.LanguageFolder);

        if (auto problem = WhyNotWriteInto(options_.OutputFolder / "Local")) throw InputError(*problem);
        const fs::path languageTarget = report_.LanguageFolder;
        std::error_code ec;
        fs::create_directories(languageTarget.parent_path(), ec);
        if (ec)
            FolderNotCreated("Cannot create " + QuotedPath(languageTarget.parent_path()) + ": " + ec.message(),
                             languageTarget.parent_path(), ec);
        const fs::path newData = data_->Root(), newTexts = texts_->Root();
        SwapFolderIn(newData, report_.DataFolder);
        try {
            SwapFolderIn(newTexts, languageTarget);
        } catch (...) {
            SwapFolderIn(newData, report_.DataFolder);  // the old data folder back
            throw;
        }
        swapped_ = true;  // from here on the import has happened: a cancel comes too late
        ProvideLanguageList();
        Progress(ImportStage::Finishing, 1, 1);
    }

    // An output folder other than the program's has no language list yet; the program's is copied
    // so the folder can be used as it stands. An existing list is the user's and stays, and so
    // does anything else of that name: a link, even one to nowhere, is never written through.
    void ProvideLanguageList() {
        const fs::path target = options_.OutputFolder / "Local" / kLangIniFileName;
        const fs::path source = options_.ProgramLangRoot / kLangIniFileName;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec)) || !fs::is_regular_file(source, ec)) return;
        try {
            WriteFileAtomically(target, ReadWholeFile(source));
            ++report_.ProgramFiles;
        } catch (const InputError& error) {
            Skip(SkipKind::MissingProgramFile, Utf8FromPath(target), error.what());
        }
    }

    const ImportOptions& options_;
    ImportObserver* observer_;
    ImportReport report_;
    std::mutex reportMutex_;  // decoder threads add to the report

    ArchiveIndex index_;
    std::unique_ptr<StagingArea> staging_;
    std::unique_ptr<OutputBudget> budget_;
    std::unique_ptr<StagedFolder> data_;
    std::unique_ptr<StagedFolder> texts_;

    std::vector<std::unique_ptr<XmlFile>> documents_;  // every parsed database and linked file
    uint64_t parsedBytes_ = 0;                         // their sizes in the archives
    std::vector<std::pair<std::string, pugi::xml_node>> databases_;
    std::unordered_map<std::string, pugi::xml_node> linked_;  // by SafePath::Key; empty node when missing
    std::set<std::string> usable_;                            // essential files written and parsed
    DataReferences references_;
    bool swapped_ = false;  // the new folders are in place
};

}  // namespace

const char* ImportStageName(ImportStage stage) {
    switch (stage) {
        case ImportStage::Archives: return "Reading archives";
        case ImportStage::ProgramFiles: return "Program pictures";
        case ImportStage::Databases: return "Databases";
        case ImportStage::LinkedFiles: return "Linked files";
        case ImportStage::Texts: return "Texts";
        case ImportStage::Pictures: return "Pictures";
        case ImportStage::Finishing: return "Finishing";
    }
    return "";
}

ImportReport ImportGameData(const ImportOptions& options, ImportObserver* observer) {
    return Importer(options, observer).Run();
}

}  // namespace tarvisk
