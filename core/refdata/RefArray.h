// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game reference database: the type catalogue and the nine databases of the game's data
// folder, read once and then asked by code. After Load and SetImageLists it is read-only except
// for texts and pictures, which entries read on first use.
//
// Threads: Load and SetImageLists belong to one thread, before the database is shared. From then
// on every const operation may be called from several threads at once (a search on a worker
// while the window shows names and pictures): lookups read fixed tables, and a text or picture
// read on first use is filled under a lock that is never taken again for it. Two databases are
// independent: each binds its own codes, so a second one may load while the first is in use.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/foundation/Progress.h"
#include "core/refdata/Entries.h"
#include "core/refdata/ImageSink.h"
#include "core/refdata/LinkItem.h"
#include "core/refdata/LoadProblems.h"
#include "core/refdata/TypeCatalogue.h"

namespace tarvisk {

class LoadProgress;

class TRefArray {
public:
    TRefArray();
    ~TRefArray();
    TRefArray(const TRefArray&) = delete;
    TRefArray& operator=(const TRefArray&) = delete;

    // ---- Life cycle ----------------------------------------------------------------------------

    // Reads the catalogue and the databases of DataFolder(), binds the named codes (Codes()),
    // checks the three positional tables (fatal when inconsistent) and builds the ultimate
    // requirements. Progress runs against maxProgress, the steps the last load counted (the
    // settings' MaxProgress; 0 or less when none was counted); afterwards StepCount() holds the
    // steps of this load, for the settings. Files that exist but cannot be parsed are listed in
    // LoadProblems().
    void Load(ProgressBar* progress = nullptr, int64_t maxProgress = 0);
    // Keeps the window's image lists and adds the fixed pictures to them.
    void SetImageLists(const ImageLists& lists);

    const LoadProblemList& LoadProblems() const noexcept { return problems_; }
    int64_t StepCount() const noexcept { return steps_; }

    // ---- Type catalogue ------------------------------------------------------------------------

    // The skill-type codes and the named identifiers as this database's catalogue binds them;
    // the game's usual values until the load has bound them.
    const GameCodes& Codes() const noexcept { return codes_; }

    const TypeCatalogue& Catalogue() const noexcept { return catalogue_; }
    // The code of the first entry of the table with exactly this name; -1 when none.
    int32_t CodeOf(std::string_view name, TypeTable table) const { return catalogue_.CodeOf(name, table); }
    // The name of the last entry with the code; the placeholder text (LangText 45) when none.
    std::string NameOf(int32_t code, TypeTable table) const;

    int32_t HeroClassCode(std::string_view name) const { return CodeOf(name, TypeTable::HeroClass); }
    int32_t SkillTypeCode(std::string_view name) const { return CodeOf(name, TypeTable::SkillType); }
    int32_t SkillCode(std::string_view name) const { return CodeOf(name, TypeTable::SkillID); }
    int32_t SpellCode(std::string_view name) const { return CodeOf(name, TypeTable::SpellID); }
    int32_t ArtifactCode(std::string_view name) const { return CodeOf(name, TypeTable::ArtifactEffect); }
    int32_t CreatureCode(std::string_view name) const { return CodeOf(name, TypeTable::CreatureType); }
    int32_t WarMachineCode(std::string_view name) const { return CodeOf(name, TypeTable::WarMachineType); }
    int32_t TownTypeCode(std::string_view name) const { return CodeOf(name, TypeTable::TownType); }
    int32_t MoonWeekCode(std::string_view name) const { return CodeOf(name, TypeTable::MoonWeekID); }

    // NameOf on the "SkillID" table: the generator recognises skills by these identifiers.
    std::string SkillIdent(int32_t code) const { return NameOf(code, TypeTable::SkillID); }
    static bool IsAdventureSchool(std::string_view text) noexcept { return text == "MAGIC_SCHOOL_ADVENTURE"; }

    // ---- Skills and perks ----------------------------------------------------------------------

    // The entry at position code of the skill list (a skill's code is its position); nothing for
    // a negative code or one beyond the list. Code 0 gives the first entry, whose code is none.
    const TLinkItem* Skill(int32_t code) const noexcept {
        return static_cast<uint32_t>(code) < skills_.size() ? skills_[static_cast<uint32_t>(code)].get() : nullptr;
    }
    int32_t SkillCount() const noexcept { return static_cast<int32_t>(skills_.size()); }
    const std::vector<std::unique_ptr<TLinkItem>>& SkillEntries() const noexcept { return skills_; }

    // The name at level index 0; empty for a none code or a code without entry.
    std::string SkillName(int32_t code) const;
    // The name (or, with the flag, the description) at the level index; empty as above.
    std::string SkillText(int32_t code, int levelIndex, bool description) const;
    // Adds the entry's pictures to the picture list at 32×32 (each once); false for a none code
    // or a code without entry.
    bool LoadSkillPicturesOf(int32_t code) const;
    void LoadSkillPictures(const TLinkItem& entry) const;

    // The skill of one hero class: no basic skill, a class.
    static bool IsClassSkill(const TLinkItem& entry) noexcept {
        return IsNone(entry.BasicSkillID) && !IsNone(entry.HeroClass);
    }
    // The first class 1..8 whose ultimate ability this is; -1 for none.
    int32_t UltimateClassOf(int32_t code) const noexcept;
    // Whether the class's ultimate ability requires the entry of this code; false outside 1..8.
    bool OnUltimatePath(int32_t code, int heroClass) const noexcept;
    // Whether a hero of the class can ever get the entry (by class, prerequisite or weight, or
    // through the skill a perk belongs to).
    bool IsAvailableFor(const TLinkItem& entry, int heroClass) const;

    // ---- Hero classes --------------------------------------------------------------------------

    // The code of the class's ultimate ability; 0 for a class without one and outside 1..8.
    int32_t ClassUltimate(int heroClass) const noexcept {
        return IsHeroClass(heroClass) ? classUltimate_[heroClass] : 0;
    }
    // Every perk the class's ultimate requires, directly or not, each followed by its skill;
    // depth first, nothing twice. Empty outside 1..8.
    const std::vector<const TLinkItem*>& UltimateRequirements(int heroClass) const;
    // The class's name in the current language (its catalogue name when the data has no text
    // for it); empty outside 1..8.
    std::string HeroClassName(int heroClass) const;
    // The weight of attribute slot 0..3 (internal order) for class 1..8; 0 outside the table.
    int32_t AttrProb(int heroClass, int slot) const noexcept {
        return IsHeroClass(heroClass) && slot >= 0 && slot < kAttributeCount ? attrProbs_[heroClass][slot] : 0;
    }

    // ---- Persons -------------------------------------------------------------------------------

    const std::vector<std::unique_ptr<TPersonItem>>& Persons() const noexcept { return persons_; }
    // The first person with exactly this internal name; nothing for an empty name.
    const TPersonItem* Person(std::string_view internalName) const;
    // "Unknow" for an empty name; the person's name text when there is a person (even when that
    // text is empty); otherwise the internal name itself.
    std::string PersonName(std::string_view internalName) const;
    // The face's index in the picture list (-1 when its file is missing); UnknownHeroImage when
    // there is no person.
    int32_t PersonFace(std::string_view internalName) const;

    // ---- Spells --------------------------------------------------------------------------------

    const std::vector<std::unique_ptr<TSpellItem>>& Spells() const noexcept { return spells_; }
    const TSpellItem* Spell(int32_t code) const;  // nothing for a none code
    static std::string SpellName(const TSpellItem& entry) { return entry.NameText.Text(); }
    static std::string SpellDescription(const TSpellItem& entry) { return entry.DescriptionText.Text(); }
    std::string SpellText(int32_t code, bool description) const;
    int32_t SpellBigImage(const TSpellItem& entry) const;               // spell list, 60×60
    int32_t SpellSmallImage(const TSpellItem& entry) const;             // inventory list, 32×32
    EntryRow<TSpellItem> SpellRowBig(const TSpellItem& entry) const;    // town's guild and library
    EntryRow<TSpellItem> SpellRowSmall(const TSpellItem& entry) const;  // hero's spell book

    // ---- Artifacts -----------------------------------------------------------------------------

    const std::vector<std::unique_ptr<TArtItem>>& Artifacts() const noexcept { return artifacts_; }
    const TArtItem* Artifact(int32_t code) const;
    // The name or description template with the spell's name and the charges filled in (letter
    // case of the placeholders ignored). Negative values count as 0.
    std::string ArtifactName(const TArtItem& entry, int32_t spell, int32_t current, int32_t maximum) const;
    std::string ArtifactDescription(const TArtItem& entry, int32_t spell, int32_t current, int32_t maximum) const;
    // For an artifact record (code, spell, current, maximum); empty for a none code or a code
    // without entry.
    std::string ArtifactText(const std::array<int32_t, 4>& values, bool description) const;
    int32_t ArtifactImage(const TArtItem& entry) const;  // inventory list, 32×32
    EntryRow<TArtItem> ArtifactRow(const TArtItem& entry, const ArtifactRowValues& values) const;
    std::string ArtifactRowDescription(const TArtItem& entry, const ArtifactRowValues& values) const;

    // ---- Creatures and war machines ------------------------------------------------------------

    const std::vector<std::unique_ptr<TArmyItem>>& Creatures() const noexcept { return creatures_; }
    const std::vector<std::unique_ptr<TMachineItem>>& WarMachines() const noexcept { return machines_; }
    const TArmyItem* Creature(int32_t code) const;
    const TMachineItem* WarMachine(int32_t code) const;
    static std::string CreatureName(const TArmyItem& entry) { return entry.NameText.Text(); }
    static std::string CreatureDescription(const TArmyItem& entry) { return entry.DescriptionText.Text(); }
    static std::string WarMachineName(const TMachineItem& entry) { return entry.NameText.Text(); }
    static std::string WarMachineDescription(const TMachineItem& entry) { return entry.DescriptionText.Text(); }
    std::string CreatureText(int32_t code, bool description) const;
    std::string WarMachineText(int32_t code, bool description) const;
    int32_t CreatureImage(const TArmyItem& entry) const;       // inventory list, 32×32
    int32_t WarMachineImage(const TMachineItem& entry) const;  // inventory list, 32×32
    // Caption: the count the row keeps, CR LF, the name.
    EntryRow<TArmyItem> CreatureRow(const TArmyItem& entry, std::string_view countText) const;
    EntryRow<TMachineItem> WarMachineRow(const TMachineItem& entry) const;

    // ---- Town types and weeks ------------------------------------------------------------------

    const std::vector<std::unique_ptr<TTownTypeItem>>& TownTypes() const noexcept { return townTypes_; }
    const std::vector<std::unique_ptr<TWeekRefItem>>& WeekTypes() const noexcept { return weekTypes_; }
    const TTownTypeItem* TownType(int32_t code) const;
    const TWeekRefItem* WeekType(int32_t code) const;
    static std::string TownTypeName(const TTownTypeItem& entry) { return entry.NameText.Text(); }
    std::string TownTypeText(int32_t code) const;  // empty for a none code or without entry
    static std::string WeekName(const TWeekRefItem& entry) { return entry.NameText.Text(); }
    static std::string WeekDescription(const TWeekRefItem& entry) { return entry.DescriptionText.Text(); }

    // ---- Fixed pictures ------------------------------------------------------------------------

    int32_t NoSkillImage() const noexcept { return noSkillImage_; }
    int32_t UnknownHeroImage() const noexcept { return unknownHeroImage_; }
    // The town picture of town type 3..10 in the town list; -1 otherwise.
    int32_t TownImage(int32_t townType) const noexcept;
    const ImageLists& Images() const noexcept { return images_; }

private:
    void Clear();
    void LoadSkills(LoadProgress& progress);
    void LoadHeroClasses(LoadProgress& progress);
    void LoadPersons(LoadProgress& progress);
    void LoadSpells(LoadProgress& progress);
    void LoadArtifacts(LoadProgress& progress);
    void LoadCreatures(LoadProgress& progress);
    void LoadWarMachines(LoadProgress& progress);
    void LoadTownTypes(LoadProgress& progress);
    void LoadWeekTypes(LoadProgress& progress);
    void BindNamedCodes();
    void CheckTypeTables() const;
    void BuildUltimateRequirements();
    void CollectRequirements(int32_t code, int heroClass, std::vector<const TLinkItem*>& list) const;
    void ReportUltimateCircles();
    void LoadFixedPictures();
    int32_t AddPicture(std::string reference, ImageSink* list, int width, int height);

    TypeCatalogue catalogue_;
    GameCodes codes_;
    std::vector<std::unique_ptr<TLinkItem>> skills_;
    std::vector<std::unique_ptr<TPersonItem>> persons_;
    std::vector<std::unique_ptr<TSpellItem>> spells_;
    std::vector<std::unique_ptr<TArtItem>> artifacts_;
    std::vector<std::unique_ptr<TArmyItem>> creatures_;
    std::vector<std::unique_ptr<TMachineItem>> machines_;
    std::vector<std::unique_ptr<TTownTypeItem>> townTypes_;
    std::vector<std::unique_ptr<TWeekRefItem>> weekTypes_;

    std::array<std::array<int32_t, kAttributeCount>, kClassTableSize> attrProbs_{};
    std::array<int32_t, kClassTableSize> classUltimate_{};
    std::array<TTextItem, kClassTableSize> classNames_;
    std::array<std::vector<const TLinkItem*>, kClassTableSize> ultimateRequirements_;

    std::vector<std::unique_ptr<TPictItem>> fixedPictures_;
    int32_t noSkillImage_ = -1;
    int32_t unknownHeroImage_ = -1;
    static constexpr int32_t kFirstTownImage = 3;
    static constexpr int32_t kLastTownImage = 10;
    std::array<int32_t, kLastTownImage - kFirstTownImage + 1> townImages_;
    ImageLists images_;

    LoadProblemList problems_;
    int64_t steps_ = 0;
};

}  // namespace tarvisk
