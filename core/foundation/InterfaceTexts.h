// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers of the interface texts the core and the tools write themselves. The words come
// from each language's "Interface.ini"; the program only fixes the numbers.

#include <string>

#include "core/foundation/Languages.h"

namespace tarvisk::itext {

constexpr int LookingForGame = 24;  // the game status line: "<mark> Looking for the game ... "
constexpr int GameNotRunning = 25;
constexpr int GameFound = 26;       // followed by the version text
constexpr int HeroesNotFound = 27;  // the plugin cannot find the heroes
constexpr int GameConnected = 28;
constexpr int UnknownVersionWord = 32;  // the version text of an unknown game version
constexpr int VersionWord = 33;         // "version" before the known version
constexpr int LoadingPlugin = 34;
constexpr int DataReceived = 35;        // also after a hero list is loaded
constexpr int UnknownGameVersion = 36;  // after DataReceived when the version is unknown
constexpr int FileWritten = 38;         // before the name of a written file
constexpr int Refreshing = 39;
constexpr int LevelWord = 40;           // chain lines, search progress, the mage guild's rows
constexpr int FirstAttributeName = 41;  // 41..44: Defence, Offence, Knowledge, Spellpower
constexpr int Placeholder = 45;         // a name the data does not have
constexpr int SearchFoundNothing = 47;
constexpr int MageGuild = 57;  // town types other than 10
constexpr int Library = 58;    // town type 5
constexpr int RuneList = 60;   // town type 9
constexpr int LongDate = 66;   // "<Day>", "<Week>", "<Month>"
constexpr int ArmiesHeading = 68;
constexpr int WornHeading = 69;
constexpr int PackHeading = 70;
constexpr int SpellBookHeading = 71;
constexpr int SearchSpeed = 73;
constexpr int SearchRemaining = 74;
constexpr int ShortDate = 91;          // "<Week>", "<Month>"
constexpr int ListLevelWord = 92;      // "Name. Level 12"
constexpr int OrcList = 93;            // town type 10
constexpr int LinkStopped = 94;        // the game link process ended: "<text>: <reason>. "
constexpr int LinkRestarting = 95;     // "<Seconds>" replaced
constexpr int LinkOff = 96;            // the game link cannot run: "<text>: <reason>"
constexpr int LinkNotInstalled = 121;  // 121..128: why the game link cannot run or ended
constexpr int LinkNoGame = 122;
constexpr int LinkBadPrefix = 123;
constexpr int LinkBadWineCommand = 124;
constexpr int LinkNoWine = 125;
constexpr int LinkNotStarted = 126;
constexpr int LinkCrashed = 127;
constexpr int LinkExitCode = 128;     // "<Code>" replaced
constexpr int SearchFound = 142;      // "<Target>", "<Level>", "<Choices>" replaced
constexpr int SearchNothingIn = 143;  // "<From>", "<To>": the levels the run tested
constexpr int SearchStopped = 144;    // "<Level>", "<Nodes>"
constexpr int TreeStopsAtLast = 147;  // "<Last>"
constexpr int HeroAtLastLevel = 148;  // "<Name>", "<Level>", "<Last>"
constexpr int SearchSkipped = 149;    // the progress line's count of subtrees skipped
// 151..162: why a search cannot match; "<Class>", "<Entry>", "<Target>" (names), "<Needed>", "<Free>"
constexpr int SearchNoSuchTarget = 151;
constexpr int SearchNeverOffered = 152;
constexpr int SearchNoFreeSlot = 153;
constexpr int SearchTooManySkills = 154;
constexpr int SearchForbidden = 155;
constexpr int SearchForbiddenTarget = 156;
constexpr int SearchAlreadyTaken = 157;
constexpr int SearchAlreadyPast = 158;
constexpr int SearchCannotHoldPerks = 159;
constexpr int SearchRequirementCycle = 160;
constexpr int SearchTogether = 161;
constexpr int SearchAllTogether = 162;
constexpr int SearchingFor = 163;       // the status line of a running search: "<Target>", "<Level>", "<Last>",
constexpr int SearchingByFilter = 164;  // "<Nodes>", "<Time>"; without a target

}  // namespace tarvisk::itext

namespace tarvisk {

// The name of an attribute (internal index 0..3) in the current language.
inline const std::string& AttributeWord(int attribute) { return LangText(itext::FirstAttributeName + attribute); }

}  // namespace tarvisk
