// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is shown of a hero and of the nodes of its development tree: names, captions, the texts
// and pictures of its skills, perks and choices (in the current language, by the mastery held),
// and the text renderings: the chain of choices that leads to a state, and the hero's block of the
// report. Every line of a rendering ends with CR LF; the texts are UTF-8.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarvisk {

class THeroItem;
class THeroArray;

// ---- Names, captions, texts and pictures ----

// The level index at which an id's texts and pictures are shown: its mastery - 1 for a skill the
// hero holds, 0 for anything else.
int DisplayLevelIndex(const THeroItem& hero, int32_t id);
// The person's name of the hero's nick (the nick itself when the data has none); empty without
// a nick.
std::string DisplayName(const THeroItem& hero);
// What a tree or a search says at the game's last level, in the current language: that the tree
// stops there, or, for a hero at or past it, that no level-up is left.
std::string LastLevelNote(const THeroItem& hero);
// "Name. Level 12"; empty without a nick.
std::string ListCaption(const THeroItem& hero);
// The caption of an offer of the node's level-up: a skill at the mastery taking it brings (a held
// skill's next), a perk or an ultimate ability by its name; empty for an empty offer.
std::string OfferCaption(const THeroItem& node, int32_t offer);
// A tree row's caption: the list caption for the root, else the choice, marked ">> " when it lies
// on the way to the class's ultimate ability (hintAbsolute) and followed by " - level" (hintLevel).
std::string NodeCaption(const THeroItem& node, bool hintAbsolute, bool hintLevel);
int32_t FaceImageIndex(const THeroItem& hero);
// The image-list index of an id's picture at its display level index; -1 for none.
int32_t SkillImageIndex(const THeroItem& hero, int32_t id);
int32_t ChoiceImageIndex(const THeroItem& node);
// The bitmap file of an id's picture at its display level index, for a view that draws it at its
// own size (the skill panel); nothing for none, an unknown id or a missing file.
std::optional<std::filesystem::path> SkillPictureFile(const THeroItem& hero, int32_t id);
// The skill panel's pictures: place 1 of a slot is its skill, places 2..4 its perks; nothing (or
// -1) for an empty place or one outside the slots.
std::optional<std::filesystem::path> SlotPictureFile(const THeroItem& hero, int slot, int place);
int32_t SlotImageIndex(const THeroItem& hero, int slot, int place);
std::optional<std::filesystem::path> UltimatePictureFile(const THeroItem& hero);
int32_t UltimateImageIndex(const THeroItem& hero);
// The name (or the description) of an entry; empty for an empty place, no ultimate, no choice.
std::string SlotText(const THeroItem& hero, int slot, int place, bool description);
std::string UltimateText(const THeroItem& hero, bool description);
std::string ChoiceText(const THeroItem& node);
std::string ChoiceDescription(const THeroItem& node);

// ---- Renderings ----

// "Offence: 3, Defence: 1, Spellpower: 2, Knowledge: 4" in the current language, with the
// totals of the four attribute groups. No line end.
std::string AttributeLine(const THeroItem& hero);

// The head (the caption of the tree's root), one line per choice from the root down to the
// state, the state's skills and ultimate ability, and its attribute line.
std::string ChainText(const THeroItem& state);

// The name proposed for a chain's file: the state's display name (no extension).
std::string ChainFileName(const THeroItem& state);

// One hero's block of the report: caption, skills, attributes, armies, artifacts, spell book.
std::string HeroReportText(const THeroItem& hero);

// The blocks of all heroes in list order, a double rule line between two blocks.
std::string HeroesReportText(const THeroArray& heroes);

}  // namespace tarvisk
