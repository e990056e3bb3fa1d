// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/HeroTexts.h"

#include <algorithm>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroArray.h"
#include "core/hero/HeroEquipment.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

constexpr const char* kCrLf = "\r\n";

// The id at a slot place (1..4); none outside the slots.
int32_t SlotEntry(const THeroItem& hero, int slot, int place) noexcept {
    if (slot < 0 || slot >= kSlotCount || place < kSkillPlace || place >= kSlotWidth) return -1;
    return hero.Skills[slot][place];
}

// The entry's text at the level index it is shown at.
std::string EntryText(const THeroItem& hero, int32_t id, bool description) {
    return IsNone(id) ? std::string{} : hero.Db().SkillText(id, DisplayLevelIndex(hero, id), description);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names, captions, texts and pictures

int DisplayLevelIndex(const THeroItem& hero, int32_t id) { return std::clamp(hero.MasteryOf(id), 1, kMaxMastery) - 1; }

std::string DisplayName(const THeroItem& hero) {
    if (hero.Nick.empty()) return {};
    std::string name = hero.Db().PersonName(hero.Nick);
    const std::string& nick = hero.Nick;
    return EscapeControls(name.empty() ? nick : name);
}

std::string LastLevelNote(const THeroItem& hero) {
    const std::string last = std::to_string(kMaxHeroLevel);
    if (!hero.AtLastLevel()) return WithFields(LangText(itext::TreeStopsAtLast), {{"<Last>", last}});
    return WithFields(LangText(itext::HeroAtLastLevel),
                      {{"<Name>", DisplayName(hero)}, {"<Level>", std::to_string(hero.HeroLevel)}, {"<Last>", last}});
}

std::string ListCaption(const THeroItem& hero) {
    if (hero.Nick.empty()) return {};
    return DisplayName(hero) + ". " + LangText(itext::ListLevelWord) + " " + std::to_string(hero.HeroLevel);
}

std::string OfferCaption(const THeroItem& node, int32_t offer) {
    if (IsNone(offer)) return {};
    const int mastery = node.MasteryOf(offer);
    return node.Db().SkillText(offer, mastery < kMaxMastery ? mastery : 0, false);
}

std::string NodeCaption(const THeroItem& node, bool hintAbsolute, bool hintLevel) {
    if (node.Choice == -1) return ListCaption(node);
    std::string caption = node.Db().SkillText(node.Choice, DisplayLevelIndex(node, node.Choice), false);
    if (hintAbsolute && node.Db().OnUltimatePath(node.Choice, node.HeroClass)) caption = ">> " + caption;
    if (hintLevel) caption += " - " + std::to_string(node.HeroLevel);
    return caption;
}

int32_t FaceImageIndex(const THeroItem& hero) {
    const int32_t face = hero.Db().PersonFace(hero.Nick);
    return face < 0 ? hero.Db().UnknownHeroImage() : face;
}

int32_t SkillImageIndex(const THeroItem& hero, int32_t id) {
    if (IsNone(id) || !hero.Db().LoadSkillPicturesOf(id)) return -1;
    return hero.Db().Skill(id)->PictureIndex(DisplayLevelIndex(hero, id));
}

int32_t ChoiceImageIndex(const THeroItem& node) { return SkillImageIndex(node, node.Choice); }

std::optional<std::filesystem::path> SkillPictureFile(const THeroItem& hero, int32_t id) {
    const TLinkItem* entry = IsNone(id) || !hero.Rules() ? nullptr : hero.Db().Skill(id);
    return entry ? entry->PictureFile(DisplayLevelIndex(hero, id)) : std::nullopt;
}

std::optional<std::filesystem::path> SlotPictureFile(const THeroItem& hero, int slot, int place) {
    return SkillPictureFile(hero, SlotEntry(hero, slot, place));
}

int32_t SlotImageIndex(const THeroItem& hero, int slot, int place) {
    return SkillImageIndex(hero, SlotEntry(hero, slot, place));
}

std::optional<std::filesystem::path> UltimatePictureFile(const THeroItem& hero) {
    return SkillPictureFile(hero, hero.UniqueId);
}

int32_t UltimateImageIndex(const THeroItem& hero) { return SkillImageIndex(hero, hero.UniqueId); }

std::string SlotText(const THeroItem& hero, int slot, int place, bool description) {
    return EntryText(hero, SlotEntry(hero, slot, place), description);
}

std::string UltimateText(const THeroItem& hero, bool description) {
    return IsNone(hero.UniqueId) ? std::string{} : hero.Db().SkillText(hero.UniqueId, 0, description);
}

std::string ChoiceText(const THeroItem& node) { return EntryText(node, node.Choice, false); }

std::string ChoiceDescription(const THeroItem& node) { return EntryText(node, node.Choice, true); }

// ---------------------------------------------------------------------------------------------
// Renderings

namespace {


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
        line += SlotText(hero, slot, place, false);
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
        items.push_back(
            hero.Db().ArtifactName(*row.Artifact, row.Values.Spell, row.Values.Current, row.Values.Maximum));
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
    std::string text = ListCaption(state.TreeRoot()) + kCrLf + ShortRule() + kCrLf;
    for (const THeroItem* node : state.CollectChain())
        text += LangText(itext::LevelWord) + " " + PadLeft(2, node->HeroLevel) + " - " + ChoiceText(*node) + kCrLf;

    // The class skill's slot 0 comes last, after the five learned slots.
    std::string skills;
    for (int slot : {1, 2, 3, 4, 5, 0}) {
        std::string line = SlotLine(state, slot, SlotStyle::Chain);
        if (!line.empty()) skills += line + kCrLf;
    }
    if (!skills.empty()) {
        text += ShortRule() + kCrLf + skills;
        if (state.HasUltimate()) text += UltimateText(state, false) + kCrLf;
    }
    return text + ShortRule() + kCrLf + AttributeLine(state) + kCrLf;
}

std::string ChainFileName(const THeroItem& state) { return DisplayName(state); }

std::string HeroReportText(const THeroItem& hero) {
    std::string text = ListCaption(hero) + kCrLf + kCrLf;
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
