// SPDX-License-Identifier: GPL-3.0-or-later
// Skills and perks: the reader of "Skills.xdb", the lookups by code, availability and the
// ultimate requirements of each class.
#include <algorithm>

#include "core/foundation/Constants.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

const GameFile kSkillsFile{"Skills.xdb", GameRoot::Data};

// The game's skill pictures come one per mastery (plus spares); a perk's picture is the second.
constexpr int kSkillPictureCount = 4;
constexpr int kPerkPictureItem = 2;

TRequItem ReadRequirement(pugi::xml_node item, const TRefArray& refs) {
    TRequItem requirement;
    for (pugi::xml_node child : item.children()) {
        std::string_view name = child.name();
        if (name == "Class") {
            requirement.HeroClass = refs.HeroClassCode(ElementText(child));
        } else if (name == "dependenciesIDs") {
            for (pugi::xml_node dependency : child.children("Item"))
                requirement.Skills.push_back(TDepeItem{refs.SkillCode(ElementText(dependency))});
        }
    }
    return requirement;
}

void ReadPictures(pugi::xml_node obj, TLinkItem& entry, const GameCodes& codes) {
    // Compared with the "skill" code as it stands while the file is read (its default).
    bool isSkill = entry.SkillType == codes.SkillType;
    int k = 0;
    for (pugi::xml_node item : obj.child("Texture").children("Item")) {
        ++k;
        bool taken = isSkill ? k <= kSkillPictureCount : k == kPerkPictureItem;
        if (taken) {
            if (auto href = Attribute(item, "href")) {
                TPictItem picture{std::string(*href)};
                picture.PrepareReference();
                entry.Pictures.push_back(std::move(picture));
            }
        }
        if (k >= (isSkill ? kSkillPictureCount : kPerkPictureItem)) break;
    }
}

void ReadTextRefs(pugi::xml_node list, std::vector<TTextItem>& into) {
    for (pugi::xml_node item : list.children("Item")) {
        TTextItem text;
        text.SetReference(Attribute(item, "href").value_or(""));
        text.PrepareReferences();
        into.push_back(std::move(text));
    }
}

void ReadSkillObj(pugi::xml_node obj, TLinkItem& entry, const TRefArray& refs) {
    if (!HasChildren(obj)) return;
    for (pugi::xml_node child : obj.children()) {
        std::string_view name = child.name();
        if (name == "SkillType") entry.SkillType = refs.SkillTypeCode(ElementText(child));
        else if (name == "HeroClass") entry.HeroClass = refs.HeroClassCode(ElementText(child));
        else if (name == "BasicSkillID") entry.BasicSkillID = refs.SkillCode(ElementText(child));
        else if (name == "SkillPrerequisites") {
            for (pugi::xml_node item : child.children("Item"))
                entry.Requirements.push_back(ReadRequirement(item, refs));
        }
    }
    ReadPictures(obj, entry, refs.Codes());
    ReadTextRefs(obj.child("NameFileRef"), entry.Names);
    ReadTextRefs(obj.child("DescriptionFileRef"), entry.Descriptions);
}

void ReadSkillItem(pugi::xml_node item, TLinkItem& entry, const TRefArray& refs) {
    for (pugi::xml_node child : item.children()) {
        std::string_view name = child.name();
        if (name == "ID") entry.ID = refs.SkillCode(ElementText(child));
        else if (name == "obj") ReadSkillObj(child, entry, refs);
    }
}

bool Lists(const std::vector<const TLinkItem*>& list, int32_t code) {
    return std::any_of(list.begin(), list.end(), [code](const TLinkItem* e) { return e->ID == code; });
}

}  // namespace

void TRefArray::LoadSkills(LoadProgress& progress) {
    ForEachDatabaseItem(kSkillsFile, "objects", problems_, [&](pugi::xml_node item) {
        auto entry = std::make_unique<TLinkItem>(this);
        ReadSkillItem(item, *entry, *this);
        skills_.push_back(std::move(entry));
        progress.StepProgress();
    });
}

std::string TRefArray::SkillName(int32_t code) const {
    const TLinkItem* entry = IsNone(code) ? nullptr : Skill(code);
    return entry ? entry->NameAt(0) : std::string{};
}

std::string TRefArray::SkillText(int32_t code, int levelIndex, bool description) const {
    const TLinkItem* entry = IsNone(code) ? nullptr : Skill(code);
    if (!entry) return {};
    return description ? entry->DescriptionAt(levelIndex) : entry->NameAt(levelIndex);
}

bool TRefArray::LoadSkillPicturesOf(int32_t code) const {
    const TLinkItem* entry = IsNone(code) ? nullptr : Skill(code);
    if (!entry) return false;
    LoadSkillPictures(*entry);
    return true;
}

void TRefArray::LoadSkillPictures(const TLinkItem& entry) const {
    for (const TPictItem& picture : entry.Pictures) picture.AddToImageList(images_.Picture, 32, 32);
}

int32_t TRefArray::UltimateClassOf(int32_t code) const noexcept {
    if (IsNone(code)) return -1;
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
        if (classUltimate_[c] == code) return c;
    return -1;
}

bool TRefArray::OnUltimatePath(int32_t code, int heroClass) const noexcept {
    if (!IsHeroClass(heroClass)) return false;
    return Lists(ultimateRequirements_[heroClass], code);
}

const std::vector<const TLinkItem*>& TRefArray::UltimateRequirements(int heroClass) const {
    static const std::vector<const TLinkItem*> kNone;
    return IsHeroClass(heroClass) ? ultimateRequirements_[heroClass] : kNone;
}

bool TRefArray::IsAvailableFor(const TLinkItem& first, int heroClass) const {
    // A perk is available where its skill is. The walk up the basic skills is bounded: a
    // damaged file may make them circle.
    const TLinkItem* entry = &first;
    for (int32_t steps = 0; steps <= SkillCount(); ++steps) {
        if (entry->HeroClass == heroClass) return true;
        if (std::any_of(entry->Requirements.begin(), entry->Requirements.end(),
                        [heroClass](const TRequItem& r) { return r.HeroClass == heroClass; }))
            return true;
        if (std::find(entry->Classes.begin(), entry->Classes.end(), heroClass) != entry->Classes.end()) return true;
        if (!entry->Requirements.empty() || !IsNone(entry->HeroClass)) return false;
        const TLinkItem* basic = IsNone(entry->BasicSkillID) ? nullptr : Skill(entry->BasicSkillID);
        if (!basic) return false;
        entry = basic;
    }
    return false;
}

void TRefArray::BuildUltimateRequirements() {
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        ultimateRequirements_[c].clear();
        CollectRequirements(classUltimate_[c], c, ultimateRequirements_[c]);
    }
}

// An ultimate ability whose requirements lead back to it -- itself among them, or another class's
// ability that needs it in turn -- is damaged data: none of the circle is offered to a hero that
// holds none of it. Each circle is told once, naming its abilities.
void TRefArray::ReportUltimateCircles() {
    // needs[c][d]: the ability of class c requires that of class d, directly or through others.
    std::array<std::array<bool, kClassTableSize>, kClassTableSize> needs{};
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
        for (const TLinkItem* required : ultimateRequirements_[c])
            if (const int32_t d = UltimateClassOf(required->ID); IsHeroClass(d)) needs[c][d] = true;
    for (int via = kFirstHeroClass; via <= kLastHeroClass; ++via)
        for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
            if (needs[c][via])
                for (int d = kFirstHeroClass; d <= kLastHeroClass; ++d) needs[c][d] = needs[c][d] || needs[via][d];

    std::array<bool, kClassTableSize> told{};
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        if (!needs[c][c] || told[c]) continue;
        std::vector<std::string> names;
        for (int d = kFirstHeroClass; d <= kLastHeroClass; ++d) {
            if (!needs[c][d] || !needs[d][c]) continue;
            told[d] = true;
            names.push_back(SkillIdent(classUltimate_[d]));
        }
        std::string message = names.size() == 1 ? "The ultimate ability " + names[0] + " requires itself"
                                                : "The ultimate abilities " + names[0];
        for (size_t k = 1; k < names.size(); ++k) message += (k + 1 < names.size() ? ", " : " and ") + names[k];
        if (names.size() > 1) message += names.size() == 2 ? " require each other" : " require one another";
        problems_.push_back(LoadProblem{ShownPath(kSkillsFile), -1, 0, 0, message});
    }
}

void TRefArray::CollectRequirements(int32_t code, int heroClass, std::vector<const TLinkItem*>& list) const {
    // Depth first, as a recursion would go, but on an explicit stack: a long chain of
    // prerequisites in a damaged file must not exhaust the call stack.
    struct Frame {
        const TLinkItem* entry;
        size_t requirement = 0;
        size_t dependency = 0;
        const TLinkItem* listed = nullptr;  // the dependency whose own requirements are followed now
    };
    const TLinkItem* start = IsNone(code) ? nullptr : Skill(code);
    if (!start) return;
    std::vector<Frame> stack{Frame{start}};

    // After a dependency's own requirements are done, its basic skill follows it.
    auto appendBasicSkill = [&](const TLinkItem* dependency) {
        const TLinkItem* basic = IsNone(dependency->BasicSkillID) ? nullptr : Skill(dependency->BasicSkillID);
        if (basic && !Lists(list, dependency->BasicSkillID)) list.push_back(basic);
    };

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.listed) {
            appendBasicSkill(frame.listed);
            frame.listed = nullptr;
        }
        const auto& requirements = frame.entry->Requirements;
        while (frame.requirement < requirements.size() &&
               (requirements[frame.requirement].HeroClass != heroClass ||
                frame.dependency >= requirements[frame.requirement].Skills.size())) {
            ++frame.requirement;
            frame.dependency = 0;
        }
        if (frame.requirement >= requirements.size()) {
            stack.pop_back();
            continue;
        }
        int32_t d = requirements[frame.requirement].Skills[frame.dependency++].Skill;
        const TLinkItem* dependency = Skill(d);
        // The pointer test matters only for an entry whose own code is unknown (-1): it would
        // never be found by code and could be followed forever.
        if (Lists(list, d) || !dependency || std::find(list.begin(), list.end(), dependency) != list.end()) continue;
        list.push_back(dependency);
        frame.listed = dependency;
        stack.push_back(Frame{dependency});
    }
}

}  // namespace tarvisk
