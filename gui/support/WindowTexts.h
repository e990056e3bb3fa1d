// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the interface texts the window shows itself, by name, beside the core's own
// (core/foundation/InterfaceTexts.h, the texts the core and the tools write). The words come from
// each language's "Interface.ini"; the window only fixes the numbers, here and nowhere else.

#include <QString>

#include "gui/support/QtText.h"

namespace tarvisk::gui {

enum class WindowText : int {
    WindowCaption = 0,  // "<SelfVer>", "<GameVer>" replaced
    SkillsCaption = 1,
    AttributesCaption = 2,
    TreeCaption = 3,
    ChainCaption = 4,
    HeroesHeading = 5,  // the hero lists of the heroes and armies pages
    ActionMenu = 11,
    SaveChain = 12,
    Refresh = 13,
    ShowChain = 14,
    ShowSkill = 15,
    ShowHint = 16,
    HintAbsolute = 17,
    Exit = 18,
    LoadHeroes = 19,
    SaveHeroes = 20,
    HintLevel = 21,
    DataLoading = 22,
    DataLoaded = 23,
    InfoCaption = 37,    // the caption of messages and questions
    SearchCaption = 46,  // followed by the level range
    Find = 48,
    FindNext = 49,
    StopSearch = 51,
    RootCollapse = 52,
    FullCollapse = 53,
    HeroPage = 54,  // the page's tab
    TownPage = 55,  // the page's tab
    TownsCaption = 56,
    Depth = 59,
    Filter = 61,  // the filter dialog's caption and the search's filter switch
    Configure = 62,
    FilterOk = 63,
    FilterCancel = 64,
    FilterClear = 65,
    ArmyPage = 67,  // the page's tab
    Report = 72,
    FilterSkills = 75,
    FilterPerks = 76,
    Templates = 77,
    NewTemplate = 78,
    TemplateName = 79,
    OverwriteTemplate = 80,
    DeleteTemplateCaption = 81,
    DeleteTemplate = 82,
    LevelFrom = 83,
    LevelTo = 84,
    RemoveFromFilter = 86,
    WeekPage = 87,          // the page's tab
    FirstWeekHeading = 88,  // 88 date, 89 week, 90 description
    ImportCommand = 97,     // the menu command and the caption of its windows
    GameFolder = 98,
    WithMods = 99,
    TextLanguage = 100,
    LanguageOfTexts = 101,
    Importing = 102,
    ImportCancelled = 103,
    ImportFailed = 104,
    Imported = 105,
    Browse = 106,
    ChooseGameFolder = 107,
    HelpMenu = 108,
    AboutCommand = 109,  // the Help menu's command that shows the About box
    AboutCaption = 110,
    AboutVersion = 111,  // before the version number
    AboutLicence = 112,
    AboutWarranty = 113,
    AboutLibraries = 114,  // the heading of the libraries and their licences
    ReplaceFolder = 115,
    ErrorCaption = 116,       // the caption of error messages
    FilterMustHave = 117,     // the popup menus' item that makes a choice wanted
    FilterMustNotHave = 118,  // ... and unwanted
    OpenListHint = 119,       // the empty tree with no heroes: "<Keys>" is the open command's
    ChooseHeroHint = 120,     // the empty tree with heroes but none chosen
    FileNotRead = 129,        // before the reason a hero list could not be read
    FileNotWritten = 130,     // before the reason a file could not be written
    UnknownError = 131,
    FirstImportStage = 132,  // 132..138: the import's stages, in ImportStage's order
    ShortcutsCommand = 139,  // the Help menu's list of keyboard shortcuts
    GettingStartedCommand = 140,
    GettingStartedText = 141,   // rich text
    SearchLevelsSkipped = 145,  // "<Start>": the filter's start level; "<From>", "<To>"
    SearchFromLevel = 146,      // "<Level>"
    RecentLists = 150,
    SaveReport = 165,
    HeroListFiles = 166,
    TextFiles = 167,
    AllFiles = 168,
    AboutLicenceFiles = 169,  // where the Windows packages keep the licence texts
    HeroListOpened = 170,     // the status line: "<File>", "<Count>" (its heroes)
    MatchNumber = 171,        // a search's found line: "<Found>", "<Number>" (1 for the first match)
    OpenMenus = 172,          // the shortcuts page: what F10 and Alt do
    SearchTargetKeys = 173,   // the shortcuts page: the heading of the target box's keys
    LetterKeys = 174,         // ... the typed letters, as a key
    NarrowByLetters = 175,    // ... what they do
    TakeMatch = 176,
    StepMatches = 177,
    BackToChosen = 178,
    FilterPanelKeys = 179,  // the shortcuts page: the filter dialog's keys (Tab)
    FilterStepRows = 180,   // ... Up and Down
    FilterEndRows = 181,    // ... Home and End
    FilterWantedKeys = 182,
    FilterUnwantedKeys = 183,
    // 184..219: the errors of the core and the system's reasons (ErrorTexts.h); "<File>" and
    // the kind's fields replaced
    FileMissing = 184,
    FileIsFolder = 185,
    FileNotRegular = 186,
    FileTooLarge = 187,
    FileUnreadable = 188,
    FileEmpty = 189,
    FileUtf16 = 190,
    FileBinary = 191,
    FileUnwritable = 192,
    NoListSections = 193,
    UnknownCode = 194,
    ValueOutOfRange = 195,
    NamesNotUtf8 = 196,
    HeroesPastList = 197,
    FolderNotCreated = 198,
    OutputInGame = 199,
    FolderIsLink = 200,
    FolderIsFile = 201,
    FolderNotOurs = 202,
    LinkNotWrittenInto = 203,
    FileForFolder = 204,
    NoDataFolder = 205,
    NoArchives = 206,
    DataUnusable = 207,
    NotSwappedIn = 208,
    AndMore = 209,  // after a few names: "<Count>" others
    // 210..219: the system's reasons
    ReasonNoAccess = 210,
    ReasonNoSuchFile = 211,
    ReasonDiskFull = 212,
    ReasonReadOnly = 213,
    ReasonNameTooLong = 214,
    ReasonTooManyFiles = 215,
    ReasonDeviceError = 216,
    ReasonIsFolder = 217,
    ReasonInUse = 218,
    ReasonUnknown = 219,
    // the import's question and its report; "<Count>" and the others replaced
    ReplaceFolderCaption = 220,
    ReportCompleted = 221,
    ReportFailed = 222,
    ReportArchives = 223,
    ReportDatabases = 224,
    ReportSourceMissing = 225,
    ReportSameName = 226,
    ReportLinkedFiles = 227,
    ReportTexts = 228,
    ReportTextsInto = 229,
    ReportRecognised = 230,
    ReportPictures = 231,
    ReportUncompressed = 232,
    ReportBitmaps = 233,
    ReportThreads = 234,
    ReportProgramFiles = 235,
    ReportSkipped = 236,
    // 237..247: the skip kinds, in SkipKind's order
    FirstSkipKind = 237,
    SettingsNotRead = 248,   // before why the settings file was refused
    ListGone = 249,          // the status line at start when the last hero list is gone: "<File>"
    UltimatePathHint = 250,  // a tree row's hint explains the ">>" mark
    HeroPosition = 251,      // a hero's hint: "<Position>" in the list, as the tool's --hero counts
    NoWeekDescription = 252,
    ReasonBadName = 253,  // a system's reason, after the others: a name the place does not allow
};

// A text's number, for what counts from it (a run of texts) or hands it to the core.
constexpr int Number(WindowText text) { return static_cast<int>(text); }

// The numbered interface text of the current language.
inline QString LangQ(WindowText text) { return LangQ(Number(text)); }

}  // namespace tarvisk::gui
