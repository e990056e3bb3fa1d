// SPDX-License-Identifier: GPL-3.0-or-later
// Spells: "UndividedSpells.xdb" links one file per spell, which holds its level, school, texts
// and picture.
#include "core/foundation/Constants.h"
#include "core/foundation/Text.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

// The value of the element's first "href" attribute, when it is not empty.
std::optional<std::string_view> FirstHref(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (std::string_view(attribute.name()) != "href") continue;
        std::string_view value = attribute.value();
        if (value.empty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

void ReadSpellFile(TSpellItem& spell, std::string_view relative, LoadProblemList& problems) {
    XmlFile file;
    if (!ParseGameFile(spell.FileName, file, problems)) return;
    for (pugi::xml_node child : file.Root().children()) {
        std::string_view name = child.name();
        if (name == "Level") {
            spell.Level = ToIntDef(ElementText(child), 0);
        } else if (name == "MagicSchool") {
            spell.IsAdventure = TRefArray::IsAdventureSchool(ElementText(child));
        } else if (name == "NameFileRef" || name == "LongDescriptionFileRef") {
            if (auto href = FirstHref(child)) {
                TTextItem& text = name == "NameFileRef" ? spell.NameText : spell.DescriptionText;
                text = TTextItem{};
                text.SetReference(*href);
                text.NormalizeReferences();
            }
        } else if (name == "Texture") {
            if (auto href = FirstHref(child)) {
                spell.BigPicture = TPictItem(std::string(*href));
                spell.SmallPicture = TPictItem(std::string(*href));
                spell.BigPicture.NormalizeReference();
                spell.SmallPicture.NormalizeReference();
            }
        }
    }
    std::string folder = FolderPart(relative);
    spell.NameText.ResolveRelative(folder);
    spell.DescriptionText.ResolveRelative(folder);
    spell.BigPicture.ResolveRelative(folder);
    spell.SmallPicture.ResolveRelative(folder);
    spell.BigPicture.AddDataFolder();
    spell.SmallPicture.AddDataFolder();
    spell.NameText.AddLanguageFolders();
    spell.DescriptionText.AddLanguageFolders();
}

void ReadSpellItem(pugi::xml_node item, TSpellItem& spell, const TRefArray& refs, LoadProblemList& problems) {
    for (pugi::xml_node child : item.children()) {
        std::string_view name = child.name();
        if (name == "ID") {
            spell.ID = refs.SpellCode(ElementText(child));
        } else if (name == "Obj") {
            auto href = Attribute(child, "href");
            if (!href) continue;
            // With "#" the link is a path of the game's tree; without, it stays as written.
            std::string relative(*href);
            if (relative.find('#') != std::string::npos) relative = LinkReference(relative);
            spell.FileName = GameFile{relative, GameRoot::Data};
            ReadSpellFile(spell, relative, problems);
        }
    }
}

}  // namespace

void TRefArray::LoadSpells(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"UndividedSpells.xdb", GameRoot::Data}, "objects", problems_,
                        [&](pugi::xml_node item) {
                            auto spell = std::make_unique<TSpellItem>();
                            ReadSpellItem(item, *spell, *this, problems_);
                            spells_.push_back(std::move(spell));
                            progress.StepProgress();
                        });
}

const TSpellItem* TRefArray::Spell(int32_t code) const {
    if (IsNone(code)) return nullptr;
    for (const auto& spell : spells_)
        if (spell->ID == code) return spell.get();
    return nullptr;
}

std::string TRefArray::SpellText(int32_t code, bool description) const {
    const TSpellItem* spell = Spell(code);
    if (!spell) return {};
    return description ? SpellDescription(*spell) : SpellName(*spell);
}

int32_t TRefArray::SpellBigImage(const TSpellItem& entry) const {
    return entry.BigPicture.AddToImageList(images_.Spell, 60, 60);
}

int32_t TRefArray::SpellSmallImage(const TSpellItem& entry) const {
    return entry.SmallPicture.AddToImageList(images_.Inventory, 32, 32);
}

EntryRow<TSpellItem> TRefArray::SpellRowBig(const TSpellItem& entry) const {
    return {SpellName(entry), SpellBigImage(entry), &entry};
}

EntryRow<TSpellItem> TRefArray::SpellRowSmall(const TSpellItem& entry) const {
    return {SpellName(entry), SpellSmallImage(entry), &entry};
}

}  // namespace tarvisk
