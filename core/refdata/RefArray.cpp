// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/RefArray.h"

#include <algorithm>
#include <unordered_map>

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Log.h"
#include "core/refdata/FixedPictures.h"
#include "core/refdata/LoadProgress.h"

namespace tarvisk {

namespace {

const GameFile kCatalogueFile{"types.xml", GameRoot::Data};

}  // namespace

TRefArray::TRefArray() { townImages_.fill(-1); }

TRefArray::~TRefArray() = default;

void TRefArray::Clear() {
    catalogue_.Clear();
    skills_.clear();
    persons_.clear();
    spells_.clear();
    artifacts_.clear();
    creatures_.clear();
    machines_.clear();
    townTypes_.clear();
    weekTypes_.clear();
    for (auto& weights : attrProbs_) weights.fill(0);
    classUltimate_.fill(0);
    classNames_ = {};
    for (auto& list : ultimateRequirements_) list.clear();
    codes_ = GameCodes{};
    problems_.clear();
    steps_ = 0;
}

void TRefArray::Load(ProgressBar* bar, int64_t maxProgress) {
    Clear();
    // Files may have changed since an earlier load looked at the folders.
    GamePaths().Forget();

    LoadProgress progress(bar);
    progress.BeginProgress(maxProgress);

    catalogue_.Load(kCatalogueFile, progress, problems_);
    // The skill readers compare with the skill-type codes as they stand now; the catalogue's
    // codes are bound only after every database is read. Hero classes write into the skills, so
    // they come last.
    LoadSkills(progress);
    LoadArtifacts(progress);
    LoadCreatures(progress);
    LoadWeekTypes(progress);
    LoadPersons(progress);
    LoadTownTypes(progress);
    LoadSpells(progress);
    LoadWarMachines(progress);
    LoadHeroClasses(progress);

    BindNamedCodes();
    CheckTypeTables();
    BuildUltimateRequirements();
    ReportUltimateCircles();

    steps_ = progress.EndProgress();
}

std::string TRefArray::NameOf(int32_t code, TypeTable table) const {
    const std::string* name = catalogue_.NameOf(code, table);
    return name ? *name : LangText(itext::Placeholder);
}

void TRefArray::BindNamedCodes() {
    GameCodes& codes = codes_;
    codes.SkillType = SkillTypeCode("SKILLTYPE_SKILL");
    codes.StandartType = SkillTypeCode("SKILLTYPE_STANDART_PERK");
    codes.SpecialType = SkillTypeCode("SKILLTYPE_SPECIAL_PERK");
    codes.ClassType = SkillTypeCode("SKILLTYPE_CLASS_PERK");
    codes.UniqueType = SkillTypeCode("SKILLTYPE_UINQUE_PERK");
    codes.LearningSkillId = SkillCode("HERO_SKILL_LEARNING");
    codes.BarbarianLearningSkillId = SkillCode("HERO_SKILL_BARBARIAN_LEARNING");
    codes.CatapultMachineId = WarMachineCode("WAR_MACHINE_CATAPULT");

    // Without a "unique" type in the catalogue no entry is an ultimate ability (the entries of
    // unknown type also hold -1).
    if (codes.UniqueType == -1) return;
    for (const auto& entry : skills_) {
        if (entry->SkillType == codes.UniqueType && IsHeroClass(entry->HeroClass))
            classUltimate_[entry->HeroClass] = entry->ID;
    }
}

void TRefArray::CheckTypeTables() const {
    // The skill lookup and the per-class tables index by code: in these tables every code must
    // be the entry's position.
    const std::string catalogueFile = ShownPath(kCatalogueFile);
    for (TypeTable table : {TypeTable::HeroClass, TypeTable::SkillType, TypeTable::SkillID}) {
        const std::vector<TRefItem>& entries = catalogue_.Entries(table);
        std::unordered_map<int32_t, size_t> lastIndex;
        for (size_t i = 0; i < entries.size(); ++i) lastIndex[entries[i].Value] = i;
        for (size_t i = 0; i < entries.size(); ++i) {
            const TRefItem& entry = entries[i];
            if (entry.Value < 0 || static_cast<size_t>(entry.Value) != i)
                Fatal("Ошибка! Коды типов расположены не по порядку!\r\n" + std::to_string(entry.Value) + " - " +
                      entry.Name + "\r\n" + catalogueFile);
            if (lastIndex[entry.Value] > i)
                Fatal("Ошибка! Коды типов не уникальные!\r\n" + std::to_string(entry.Value) + " - " + entry.Name +
                      "\r\n" + catalogueFile);
        }
    }
}

void TRefArray::SetImageLists(const ImageLists& lists) {
    images_ = lists;
    LoadFixedPictures();
}

void TRefArray::LoadFixedPictures() {
    fixedPictures_.clear();
    noSkillImage_ = AddPicture(std::string(kNoSkillPicture), images_.Picture, 0, 0);
    unknownHeroImage_ = AddPicture(std::string(kUnknownHeroPicture), images_.Picture, 0, 0);
    for (int32_t code = kFirstTownImage; code <= kLastTownImage; ++code) {
        std::string_view town = kTownPictureNames[static_cast<size_t>(code - kFirstTownImage)];
        townImages_[code - kFirstTownImage] =
            AddPicture(std::string(kTownPictureFolder) + std::string(town) + "#", images_.Town, 48, 48);
    }
}

int32_t TRefArray::AddPicture(std::string reference, ImageSink* list, int width, int height) {
    auto picture = std::make_unique<TPictItem>(std::move(reference));
    picture->PrepareReference();
    int32_t index = picture->AddToImageList(list, width, height);
    fixedPictures_.push_back(std::move(picture));
    return index;
}

int32_t TRefArray::TownImage(int32_t townType) const noexcept {
    if (townType < kFirstTownImage || townType > kLastTownImage) return -1;
    return townImages_[townType - kFirstTownImage];
}

}  // namespace tarvisk
