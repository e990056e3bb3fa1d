#include "report/HeroTexts.h"

#include <vector>

#include "foundation/Constants.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/Languages.h"
#include "foundation/Text.h"
#include "hero/HeroArray.h"
#include "hero/HeroEquipment.h"
#include "hero/HeroItem.h"
#include "refdata/RefArray.h"

namespace tarvisk {

namespace {

constexpr const char* kCrLf = "\r\n";


// Places 1..4 of a slot: the skill and its three perks.
constexpr int kFirstNamedPlace = 1;

// The two renderings join a slot's names differently: the chain puts " -> " only after the
// slot's skill, the report always after the first name, whether that is the skill or a perk.
enum class SlotStyle { Chain, Report };

std::string SlotLine(const THeroItem& hero, int slot, SlotStyle style) {
    std::string line;
    int written = 0;
    int previousPlace = 0;
    for (int place = kFirstNamedPlace; place < kSlotWidth; ++place) {
        if (IsNone(hero.Skills[slot][place])) continue;
        if (written > 0) {
            bool arrow = style == SlotStyle::Report ? written == 1 : previousPlace == kSkillPlace;
            line += arrow ? " -> " : ", ";
        }
        line += hero.SlotText(slot, place, false);
        previousPlace = place;
        ++written;
    }
    return line;
}

bool SlotHasEntries(const THeroItem& hero, int slot) {
    for (int place = kFirstNamedPlace; place < kSlotWidth; ++place)
        if (!IsNone(hero.Skills[slot][place])) return true;
    return false;
}

std::string JoinNonEmpty(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

// "<heading>: <items>" followed by CR LF; nothing when there is no item.
std::string ListLine(int heading, const std::vector<std::string>& items) {
    std::string joined = JoinNonEmpty(items);
    if (joined.empty()) return {};
    return LangText(heading) + ": " + joined + kCrLf;
}

std::vector<std::string> ArmyItems(const THeroItem& hero) {
    std::vector<std::string> items;
    for (const TroopRow& troop : ArmyRows(hero)) {
        const std::string name = TRefArray::CreatureName(*troop.Creature);
        if (troop.Count != 0 && !name.empty()) items.push_back(name + "(" + std::to_string(troop.Count) + ")");
    }
    for (const TMachineItem* machine : WarMachineRows(hero)) items.push_back(TRefArray::WarMachineName(*machine));
    return items;
}

// Artifact names as the equipment lists caption them, with their spell and charges filled in.
std::vector<std::string> ArtifactItems(const THeroItem& hero, const std::vector<ArtifactRow>& rows) {
    std::vector<std::string> items;
    for (const ArtifactRow& row : rows)
        items.push_back(hero.Db().ArtifactName(*row.Artifact, row.Values.Spell, row.Values.Current, row.Values.Maximum));
    return items;
}

std::vector<std::string> SpellItems(const THeroItem& hero) {
    std::vector<std::string> items;
    for (const TSpellItem* spell : SpellBookRows(hero)) items.push_back(TRefArray::SpellName(*spell));
    return items;
}

}  // namespace

std::string AttributeLine(const THeroItem& hero) {
    std::string line;
    for (int attribute : GameAttributeOrder) {
        if (!line.empty()) line += ", ";
        line += AttributeWord(attribute) + ": " + std::to_string(hero.AttrTotal(attribute));
    }
    return line;
}

std::string ChainText(const THeroItem& state) {
    std::string text = state.TreeRoot().ListCaption() + kCrLf + ShortRule() + kCrLf;
    for (const THeroItem* node : state.CollectChain())
        text += LangText(itext::LevelWord) + " " + PadLeft(2, node->HeroLevel) + " - " + node->ChoiceText() + kCrLf;

    // The class skill's slot 0 comes last, after the five learned slots.
    std::string skills;
    for (int slot : {1, 2, 3, 4, 5, 0}) {
        std::string line = SlotLine(state, slot, SlotStyle::Chain);
        if (!line.empty()) skills += line + kCrLf;
    }
    if (!skills.empty()) {
        text += ShortRule() + kCrLf + skills;
        if (state.HasUltimate()) text += state.UltimateText(false) + kCrLf;
    }
    return text + ShortRule() + kCrLf + AttributeLine(state) + kCrLf;
}

std::string ChainFileName(const THeroItem& state) { return state.DisplayName(); }

std::string HeroReportText(const THeroItem& hero) {
    std::string text = hero.ListCaption() + kCrLf + kCrLf;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (SlotHasEntries(hero, slot)) text += SlotLine(hero, slot, SlotStyle::Report) + kCrLf;
    text += ShortRule() + kCrLf + AttributeLine(hero) + kCrLf + kCrLf;
    text += ListLine(itext::ArmiesHeading, ArmyItems(hero));
    text += ListLine(itext::WornHeading, ArtifactItems(hero, WornArtifactRows(hero)));
    text += ListLine(itext::PackHeading, ArtifactItems(hero, PackedArtifactRows(hero)));
    text += ListLine(itext::SpellBookHeading, SpellItems(hero));
    return text;
}

std::string HeroesReportText(const THeroArray& heroes) {
    std::string text;
    for (int i = 0; i < heroes.Count(); ++i) {
        if (i > 0) text += DoubleRule() + kCrLf;
        text += HeroReportText(heroes[i]);
    }
    return text;
}

}  // namespace tarvisk
