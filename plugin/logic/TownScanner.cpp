// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/TownScanner.h"

#include <array>
#include <cstdint>
#include <string>

#include "plugin/logic/GameCalls.h"
#include "plugin/logic/PluginLog.h"
#include "plugin/logic/Text.h"

namespace tarvisk::plugin {

namespace {

using scan::TTown;

// Town object.
constexpr GameAddr NamePart = 4;  // at T + 4 + read32(read32(T + 4) + 8)
constexpr GameAddr NamePartDistance = 8;
constexpr GameAddr TypeRoutineSlot = 0xD4;  // slot 53 of the town's function table
constexpr GameAddr NameRoutineSlot = 0x94;  // slot 37 of the name part's function table

// The four spell lists in the order they are read, with their trace texts.
struct SpellList {
    GameAddr head;
    const char* title;
    const char* firstLabel;
    const char* endLabel;
    const char* countLabel;
    const char* readTitle;
    scan::TCodeArr TTown::*field;
};

constexpr std::array<SpellList, 4> SpellLists = {{
    {0x98, "Magic addr", "adrMagB = ", ", adrMagE = ", ", cntMag = ", "Read magic", &TTown::MagSpell},
    {0xFC, "Library addr", "adrLibB = ", ", adrLibE = ", ", cntLib = ", "Read library", &TTown::LibSpell},
    {0x1CC, "Rune addr", "adrRunB = ", ", adrRunE = ", ", cntRun = ", "Read rune", &TTown::RunSpell},
    {0x1E0, "Orc addr", "adrOrcB = ", ", adrOrcE = ", ", cntOrc = ", "Read orc", &TTown::OrcSpell},
}};

class TownReader {
public:
    TownReader(GameReader& reader, GameCalls& calls, PluginLog& log) : reader_(reader), calls_(calls), log_(log) {}

    void Read(GameAddr town, TTown& record) {
        std::array<GameList, 4> lists;
        for (std::size_t k = 0; k < SpellLists.size(); ++k) {
            const SpellList& spells = SpellLists[k];
            Trace(spells.title);
            lists[k] = reader_.ListAt(town + spells.head);
            const std::size_t count = reader_.Count(lists[k], 4);
            if (log_.On())
                log_.Trace(spells.firstLabel + Hex8(lists[k].first) + spells.endLabel + Hex8(lists[k].end) +
                           spells.countLabel + std::to_string(count));
        }
        record.Addr = static_cast<std::int32_t>(town);
        Trace("GetTownName");
        record.Name = Name(town);
        Trace("GetTownRace");
        record.Race = static_cast<std::int32_t>(
            CallChecked(reader_, calls_, MemberRoutine(reader_, town, TypeRoutineSlot), town));
        for (std::size_t k = 0; k < SpellLists.size(); ++k) {
            Trace(SpellLists[k].readTitle);
            const std::vector<std::uint8_t> bytes = reader_.Elements(lists[k], 4);
            scan::TCodeArr& codes = record.*SpellLists[k].field;
            codes.resize(bytes.size() / 4);
            for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<std::int32_t>(WordAt(bytes, 4 * i));
        }
        Trace("ScanTown done");
    }

private:
    // The name routine leaves the address of the zero-terminated UTF-16 name in a cell of ours.
    std::string Name(GameAddr town) {
        const GameAddr part = town + NamePart + reader_.U32(reader_.U32(town + NamePart) + NamePartDistance);
        std::uint32_t cell = 0;
        const std::uintptr_t args[] = {reinterpret_cast<std::uintptr_t>(&cell)};
        CallChecked(reader_, calls_, MemberRoutine(reader_, part, NameRoutineSlot), part, args);
        if (reader_.Failed()) return {};
        return Utf16ToUtf8(reader_.Text16(cell));
    }

    void Trace(const char* text) {
        if (log_.On()) log_.Trace(text);
    }

    GameReader& reader_;
    GameCalls& calls_;
    PluginLog& log_;
};

}  // namespace

std::optional<scan::TTownArr> ReadTowns(GameReader& reader, GameCalls& calls, PluginLog& log, GameAddr listHead) {
    const std::vector<std::uint32_t> entries = reader.Words(listHead);
    scan::TTownArr towns(entries.size());
    TownReader townReader(reader, calls, log);
    for (std::size_t i = 0; i < entries.size() && !reader.Failed(); ++i)
        if (entries[i] != 0) townReader.Read(entries[i], towns[i]);
    if (reader.Failed()) return std::nullopt;
    return towns;
}

}  // namespace tarvisk::plugin
