// SPDX-License-Identifier: GPL-3.0-or-later
// Artifacts: "Artifacts.xdb" gives each artifact an icon and name and description templates
// with placeholders for a bound spell and for charges.
#include <algorithm>

#include "core/foundation/Constants.h"
#include "core/foundation/Text.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

void ReadArtifactItem(pugi::xml_node item, TArtItem& artifact, const TRefArray& refs) {
    if (!HasChildren(item)) return;
    artifact.ID = refs.ArtifactCode(ChildText(item, "ID"));
    pugi::xml_node obj = item.child("obj");
    if (!HasChildren(obj)) return;
    if (auto href = Attribute(obj.child("Icon"), "href")) {
        artifact.Icon = TPictItem(std::string(*href));
        artifact.Icon.PrepareReference();
    }
    ReadTextRef(obj.child("NameFileRef"), artifact.NameText);
    ReadTextRef(obj.child("DescriptionFileRef"), artifact.DescriptionText);
}

std::string FillTemplate(std::string text, const TRefArray& refs, int32_t spell, int32_t current, int32_t maximum) {
    // Records carry no negative values in practice; one that does counts as 0.
    spell = std::max(spell, 0);
    current = std::max(current, 0);
    maximum = std::max(maximum, 0);
    if (IsNone(spell)) return text;
    const TSpellItem* entry = refs.Spell(spell);
    text = ReplaceAllNoCase(text, "<value=spell_name>", entry ? TRefArray::SpellName(*entry) : std::string{});
    if (maximum == 0) return text;
    text = ReplaceAllNoCase(text, "<value=charges_cur>", std::to_string(current));
    return ReplaceAllNoCase(text, "<value=charges_max>", std::to_string(maximum));
}

}  // namespace

std::vector<std::string> ArtifactRowValues::SubItems() const {
    std::vector<std::string> items;
    if (Spell == 0) return items;
    items.push_back(std::to_string(Spell));
    if (Maximum != 0) {
        items.push_back(std::to_string(Current));
        items.push_back(std::to_string(Maximum));
    }
    return items;
}

ArtifactRowValues ArtifactRowValues::FromSubItems(const std::vector<std::string>& subItems) {
    auto at = [&](size_t i) { return i < subItems.size() ? ToIntDef(subItems[i], 0) : 0; };
    return {at(0), at(1), at(2)};
}

void TRefArray::LoadArtifacts(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"Artifacts.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        auto artifact = std::make_unique<TArtItem>();
        ReadArtifactItem(item, *artifact, *this);
        artifacts_.push_back(std::move(artifact));
        progress.StepProgress();
    });
}

const TArtItem* TRefArray::Artifact(int32_t code) const {
    for (const auto& artifact : artifacts_)
        if (artifact->ID == code) return artifact.get();
    return nullptr;
}

std::string TRefArray::ArtifactName(const TArtItem& entry, int32_t spell, int32_t current, int32_t maximum) const {
    return FillTemplate(entry.NameText.Text(), *this, spell, current, maximum);
}

std::string TRefArray::ArtifactDescription(const TArtItem& entry, int32_t spell, int32_t current,
                                           int32_t maximum) const {
    return FillTemplate(entry.DescriptionText.Text(), *this, spell, current, maximum);
}

std::string TRefArray::ArtifactText(const std::array<int32_t, 4>& values, bool description) const {
    const TArtItem* entry = IsNone(values[0]) ? nullptr : Artifact(values[0]);
    if (!entry) return {};
    return description ? ArtifactDescription(*entry, values[1], values[2], values[3])
                       : ArtifactName(*entry, values[1], values[2], values[3]);
}

int32_t TRefArray::ArtifactImage(const TArtItem& entry) const {
    return entry.Icon.AddToImageList(images_.Inventory, 32, 32);
}

EntryRow<TArtItem> TRefArray::ArtifactRow(const TArtItem& entry, const ArtifactRowValues& values) const {
    return {ArtifactName(entry, values.Spell, values.Current, values.Maximum), ArtifactImage(entry), &entry};
}

std::string TRefArray::ArtifactRowDescription(const TArtItem& entry, const ArtifactRowValues& values) const {
    return ArtifactDescription(entry, values.Spell, values.Current, values.Maximum);
}

}  // namespace tarvisk
