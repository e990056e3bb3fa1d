// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the reference database besides skills and perks: persons, spells, artifacts,
// creatures, war machines, town types and week types. Each holds its code and the texts and
// pictures it is shown with; texts and pictures are read on first use.

#include <cstdint>
#include <string>
#include <vector>

#include "core/foundation/GamePath.h"
#include "core/refdata/PictItem.h"
#include "core/refdata/TextItem.h"

namespace tarvisk {

// A hero as the game defines it: the internal name a scanned hero carries, its name and face.
struct TPersonItem {
    std::string InternalName;  // the lookup key; empty when the person's file is missing
    GameFile FileName;         // the person's own file
    TPictItem Face;
    TTextItem NameText;
};

struct TSpellItem {
    int32_t ID = -1;
    int32_t Level = 0;         // as the spell's file writes it; towns use 1..5
    bool IsAdventure = false;  // school "MAGIC_SCHOOL_ADVENTURE"
    TPictItem BigPicture;      // 60×60 in the town's spell lists
    TPictItem SmallPicture;    // the same file at 32×32 in the spell book
    TTextItem NameText;
    TTextItem DescriptionText;
    GameFile FileName;  // the spell's own file
};

// An artifact; its name and description are templates with the placeholders of a spell and of
// charges.
struct TArtItem {
    int32_t ID = -1;
    TPictItem Icon;
    TTextItem NameText;
    TTextItem DescriptionText;
};

// What creatures and war machines share: reached through linked visual files.
struct TVisualEntry {
    int32_t ID = -1;
    GameFile FileName;  // the last linked file read (the visual file when reached)
    TPictItem Icon;
    TTextItem NameText;
    TTextItem DescriptionText;
};
struct TArmyItem : TVisualEntry {};     // a creature
struct TMachineItem : TVisualEntry {};  // a war machine

struct TTownTypeItem {
    int32_t ID = -1;
    TTextItem NameText;
};

// A week of the game's calendar.
struct TWeekRefItem {
    int32_t ID = -1;
    TTextItem NameText;
    TTextItem DescriptionText;
};

// The values an artifact of a hero carries besides its code. A list row keeps them so the
// caption can be rebuilt after a language switch.
struct ArtifactRowValues {
    int32_t Spell = 0;
    int32_t Current = 0;
    int32_t Maximum = 0;

    // The row's sub-items: the spell when it is not 0, then current and maximum charges when the
    // maximum is not 0; nothing at all when the spell is 0.
    std::vector<std::string> SubItems() const;
    // Back from the sub-items: a missing one or one that is not a number gives 0.
    static ArtifactRowValues FromSubItems(const std::vector<std::string>& subItems);
};

// What a list row of the window shows: caption, image index in its list, and the entry.
template <class Entry>
struct EntryRow {
    std::string Caption;
    int32_t ImageIndex = -1;
    const Entry* Item = nullptr;
};

}  // namespace tarvisk
