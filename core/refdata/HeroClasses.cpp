// Hero classes: "HeroClass.xdb" fills the attribute weights of each class and the offer weights
// of the skills. No entries are created; a class is only a catalogue code.
#include <string>

#include "foundation/Constants.h"
#include "foundation/Errors.h"
#include "foundation/Log.h"
#include "foundation/Text.h"
#include "refdata/LoadProgress.h"
#include "refdata/RefArray.h"
#include "refdata/XmlReading.h"

namespace tarvisk {

namespace {

constexpr int kMaxSkillWeight = 255;
constexpr const char* kAttributeWeightNames[kAttributeCount] = {"DefenceProb", "OffenceProb", "KnowledgeProb",
                                                               "SpellpowerProb"};

// Values the tables have no room for are skipped; the note must never stop the load.
void NoteSkipped(const std::string& text) {
    try {
        AppendLogLine("Alert.log", "HeroClass.xdb: " + text);
    } catch (const InputError&) {
    }
}

}  // namespace

void TRefArray::LoadHeroClasses(LoadProgress& progress) {
    auto storeSkillWeight = [this](int32_t heroClass, pugi::xml_node item) {
        pugi::xml_node skillId = item.child("SkillID");
        int32_t skill = skillId ? SkillCode(ElementText(skillId)) : -1;
        pugi::xml_node prob = item.child("Prob");
        int32_t weight = prob ? ToIntDef(ElementText(prob), 0) : 0;
        if (IsNone(skill) || weight == 0) return;
        TLinkItem* entry = skills_.size() > static_cast<uint32_t>(skill) ? skills_[skill].get() : nullptr;
        if (!entry) return;
        if (heroClass < 0 || heroClass >= kClassTableSize || weight < 0 || weight > kMaxSkillWeight) {
            NoteSkipped("skill weight " + std::to_string(weight) + " of class " + std::to_string(heroClass) +
                        " for skill " + std::to_string(skill) + " skipped");
            return;
        }
        entry->SetClassProb(heroClass, weight);
        entry->AddClass(heroClass);
    };

    auto storeAttributeWeights = [this](int32_t heroClass, pugi::xml_node weights) {
        for (int slot = 0; slot < kAttributeCount; ++slot) {
            pugi::xml_node weight = weights.child(kAttributeWeightNames[slot]);
            if (!weight) continue;
            int32_t value = ToIntDef(ElementText(weight), 0);
            if (!IsHeroClass(heroClass)) {
                NoteSkipped("attribute weight " + std::string(kAttributeWeightNames[slot]) + " of class " +
                            std::to_string(heroClass) + " skipped");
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
                        }
                    }
                }
            }
        }
        progress.StepProgress();
    });
}

}  // namespace tarvisk
