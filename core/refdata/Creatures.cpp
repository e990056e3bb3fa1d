// SPDX-License-Identifier: GPL-3.0-or-later
// Creatures and war machines: both reach their icon and texts through a linked visual file
// (a creature through its own file first).
#include "core/foundation/Constants.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

// Follows the link of the element's "href": the linked file's document element when the file
// exists, parses and has children; nothing otherwise. The entry remembers the file either way.
bool FollowLink(pugi::xml_node element, TVisualEntry& entry, XmlFile& into, LoadProblemList& problems) {
    auto href = Attribute(element, "href");
    if (!href) return false;
    std::string link(*href);
    if (link.find('#') != std::string::npos) link = LinkReference(link);
    entry.FileName = GameFile{link, GameRoot::Data};
    return ParseGameFile(entry.FileName, into, problems) && HasChildren(into.Root());
}

void ReadIcon(pugi::xml_node visual, std::initializer_list<const char*> candidates, TVisualEntry& entry) {
    std::string reference;
    for (const char* name : candidates) {
        if (auto href = Attribute(visual.child(name), "href")) {
            reference = *href;
            break;
        }
    }
    entry.Icon = TPictItem(std::move(reference));
    entry.Icon.PrepareReference();
}

void ReadTexts(pugi::xml_node visual, TVisualEntry& entry) {
    if (auto href = Attribute(visual.child("CreatureNameFileRef"), "href")) {
        entry.NameText.SetReference(*href);
        entry.NameText.PrepareReferences();
    }
    if (auto href = Attribute(visual.child("DescriptionFileRef"), "href")) {
        entry.DescriptionText.SetReference(*href);
        entry.DescriptionText.PrepareReferences();
    }
}

void ReadCreatureItem(pugi::xml_node item, TArmyItem& creature, const TRefArray& refs, LoadProblemList& problems) {
    if (!HasChildren(item)) return;
    creature.ID = refs.CreatureCode(ChildText(item, "ID"));
    XmlFile creatureFile;
    if (!FollowLink(item.child("Obj"), creature, creatureFile, problems)) return;
    XmlFile visualFile;
    if (!FollowLink(creatureFile.Root().child("Visual"), creature, visualFile, problems)) return;
    pugi::xml_node visual = visualFile.Root();
    ReadIcon(visual, {"Icon32", "Icon64", "Icon128"}, creature);
    ReadTexts(visual, creature);
}

void ReadWarMachineItem(pugi::xml_node item, TMachineItem& machine, const TRefArray& refs, LoadProblemList& problems) {
    if (!HasChildren(item)) return;
    machine.ID = refs.WarMachineCode(ChildText(item, "ID"));
    XmlFile visualFile;
    if (!FollowLink(item.child("Obj").child("WarMachine").child("Visual"), machine, visualFile, problems)) return;
    pugi::xml_node visual = visualFile.Root();
    ReadIcon(visual, {"Icon128"}, machine);
    ReadTexts(visual, machine);
}

template <class Entry>
const Entry* FindByCode(const std::vector<std::unique_ptr<Entry>>& list, int32_t code) {
    for (const auto& entry : list)
        if (entry->ID == code) return entry.get();
    return nullptr;
}

}  // namespace

void TRefArray::LoadCreatures(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"Creatures.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        auto creature = std::make_unique<TArmyItem>();
        ReadCreatureItem(item, *creature, *this, problems_);
        creatures_.push_back(std::move(creature));
        progress.StepProgress();
    });
}

void TRefArray::LoadWarMachines(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"WarMachines.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        auto machine = std::make_unique<TMachineItem>();
        ReadWarMachineItem(item, *machine, *this, problems_);
        machines_.push_back(std::move(machine));
        progress.StepProgress();
    });
}

const TArmyItem* TRefArray::Creature(int32_t code) const { return FindByCode(creatures_, code); }
const TMachineItem* TRefArray::WarMachine(int32_t code) const { return FindByCode(machines_, code); }

std::string TRefArray::CreatureText(int32_t code, bool description) const {
    const TArmyItem* entry = IsNone(code) ? nullptr : Creature(code);
    if (!entry) return {};
    return description ? CreatureDescription(*entry) : CreatureName(*entry);
}

std::string TRefArray::WarMachineText(int32_t code, bool description) const {
    const TMachineItem* entry = IsNone(code) ? nullptr : WarMachine(code);
    if (!entry) return {};
    return description ? WarMachineDescription(*entry) : WarMachineName(*entry);
}

int32_t TRefArray::CreatureImage(const TArmyItem& entry) const {
    return entry.Icon.AddToImageList(images_.Inventory, 32, 32);
}

int32_t TRefArray::WarMachineImage(const TMachineItem& entry) const {
    return entry.Icon.AddToImageList(images_.Inventory, 32, 32);
}

EntryRow<TArmyItem> TRefArray::CreatureRow(const TArmyItem& entry, std::string_view countText) const {
    return {std::string(countText) + "\r\n" + CreatureName(entry), CreatureImage(entry), &entry};
}

EntryRow<TMachineItem> TRefArray::WarMachineRow(const TMachineItem& entry) const {
    return {WarMachineName(entry), WarMachineImage(entry), &entry};
}

}  // namespace tarvisk
