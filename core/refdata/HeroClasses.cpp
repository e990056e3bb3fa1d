// SPDX-License-Identifier: GPL-3.0-or-later
// Hero classes: "HeroClass.xdb" fills the attribute weights of each class and the offer weights
// of the skills. No entries are created; a class is only a catalogue code.
#include <string>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Log.h"
#include "core/foundation/Text.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

constexpr const char* kAttributeWeightNames[kAttributeCount] = {"DefenceProb", "OffenceProb", "KnowledgeProb",
                                                                "SpellpowerProb"};

// Values the tables have no room for are skipped. Each kind is noted in "Alert.log" once per
// load, with how often it happened and its first case, so the log does not grow with the file;
// the note must never stop the load.
class SkippedValues {
public:
    explicit SkippedValues(std::string kind) : kind_(std::move(kind)) {}
    void Skip(std::string text) {
        if (count_++ == 0) first_ = std::move(text);
    }
    void Note() const {
        if (count_ == 0) return;
        try {
            AppendLogLine("Alert.log",
                          "HeroClass.xdb: " + std::to_string(count_) + " " + kind_ + " skipped, the first: " + first_);
        } catch (const InputError&) {
        }
    }

private:
    std::string kind_;
    int64_t count_ = 0;
    std::string first_;
};

}  // namespace

void TRefArray::LoadHeroClasses(LoadProgress& progress) {
    SkippedValues skippedSkillWeights("skill weights"), skippedAttributeWeights("attribute weights");
    auto storeSkillWeight = [&](int32_t heroClass, pugi::xml_node item) {
        pugi::xml_node skillId = item.child("SkillID");
        int32_t skill = skillId ? SkillCode(ElementText(skillId)) : -1;
        pugi::xml_node prob = item.child("Prob");
        int32_t weight = prob ? ToIntDef(ElementText(prob), 0) : 0;
        if (IsNone(skill) || weight == 0) return;
        TLinkItem* entry = skills_.size() > static_cast<uint32_t>(skill) ? skills_[skill].get() : nullptr;
        if (!entry) return;
        if (heroClass < 0 || heroClass >= kClassTableSize || weight < 0 || weight > kMaxClassWeight) {
            skippedSkillWeights.Skip("weight " + std::to_string(weight) + " of class " + std::to_string(heroClass) +
                                     " for skill " + std::to_string(skill));
            return;
        }
        entry->SetClassProb(heroClass, weight);
        entry->AddClass(heroClass);
    };

    auto storeAttributeWeights = [&](int32_t heroClass, pugi::xml_node weights) {
        for (int slot = 0; slot < kAttributeCount; ++slot) {
            pugi::xml_node weight = weights.child(kAttributeWeightNames[slot]);
            if (!weight) continue;
            int32_t value = ToIntDef(ElementText(weight), 0);
            // A class's four weights are summed for every level-up: each stays a byte.
            if (!IsHeroClass(heroClass) || value < 0 || value > kMaxClassWeight) {
                skippedAttributeWeights.Skip(std::string(kAttributeWeightNames[slot]) + " " + std::to_string(value) +
                                             " of class " + std::to_string(heroClass));
                continue;
            }
            attrProbs_[heroClass][slot] = value;
        }
    };

    ForEachDatabaseItem(GameFile{"HeroClass.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        if (HasChildren(item)) {
            int32_t heroClass = HeroClassCode(ChildText(item, "ID"));
            if (!IsNone(heroClass)) {
                for (pugi::xml_node obj : item.children("obj")) {
                    if (!HasChildren(obj)) continue;
                    for (pugi::xml_node child : obj.children()) {
                        std::string_view name = child.name();
                        if (name == "SkillsProbs") {
                            for (pugi::xml_node weight : child.children("Item")) storeSkillWeight(heroClass, weight);
                        } else if (name == "AttributeProbs") {
                            storeAttributeWeights(heroClass, child);
                        } else if (name == "NameFileRef" && IsHeroClass(heroClass)) {
                            ReadTextRef(child, classNames_[heroClass]);
                        }
                    }
                }
            }
        }
        progress.StepProgress();
    });
    skippedSkillWeights.Note();
    skippedAttributeWeights.Note();
}

std::string TRefArray::HeroClassName(int heroClass) const {
    if (!IsHeroClass(heroClass)) return {};
    std::string name = classNames_[heroClass].Text();
    return name.empty() ? NameOf(heroClass, TypeTable::HeroClass) : name;
}

}  // namespace tarvisk
