// SPDX-License-Identifier: GPL-3.0-or-later
// The element paths below mirror the database readers of the reference data; a picture's bitmap
// path and a text's path are derived with the loader's own reference operations.
#include "core/import/DataReferences.h"

#include <optional>

#include "core/foundation/GamePath.h"
#include "core/refdata/PictItem.h"
#include "core/refdata/TextItem.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

// The game's skill pictures come one per mastery plus a spare; a perk takes the second.
constexpr int kSkillPictureItems = 4;

class Collector {
public:
    Collector(std::string_view database, const LinkOpener& open, DataReferences& into)
        : database_(database), open_(open), into_(into) {}

    // A text reference; a bare file name lies in the folder when one is given (the folder of
    // the file that names it), as the loader resolves it.
    void Text(std::optional<std::string_view> href, const std::string* folder = nullptr) {
        if (!href || href->empty()) return;
        TTextItem text;
        text.SetReference(*href);
        text.NormalizeReferences();
        if (folder) text.ResolveRelative(*folder);
        SafePath path = ReferencePath(text.File(1).Reference);
        if (!Accept(*href, path)) return;
        into_.Texts.push_back({Subject(*href), std::move(path)});
    }

    void Picture(std::optional<std::string_view> href, const std::string* folder = nullptr) {
        if (!href || href->empty()) return;
        TPictItem picture{std::string(*href)};
        picture.NormalizeReference();
        if (folder) picture.ResolveRelative(*folder);
        std::string source = LinkReference(*href);
        if (folder && !HasFolderPart(source)) source = *folder + "\\" + source;
        SafePath sourcePath = ReferencePath(source);
        SafePath bitmapPath = ReferencePath(picture.File().Reference);
        if (!Accept(*href, sourcePath) || !Accept(*href, bitmapPath)) return;
        into_.Pictures.push_back({Subject(*href), std::move(sourcePath), std::move(bitmapPath)});
    }

    // The linked file's document element, and in relative the link as a path of the game's tree
    // when it is one (it has "#"), whose folder then holds the linked file's bare file names.
    pugi::xml_node Follow(std::optional<std::string_view> href, std::string* relative = nullptr) {
        if (!href || href->empty()) return {};
        std::string link(*href);
        if (link.find('#') != std::string::npos) {
            link = LinkReference(link);
            if (relative) *relative = link;
        }
        if (!Accept(*href, ReferencePath(link))) return {};
        return open_(database_, link);
    }

private:
    std::string Subject(std::string_view href) const { return std::string(database_) + ": " + std::string(href); }

    bool Accept(std::string_view href, const SafePath& path) {
        if (path.Usable()) return true;
        into_.Refused.push_back({SkipKind::UnsafePath, Subject(href), path.Problem});
        return false;
    }

    std::string_view database_;
    const LinkOpener& open_;
    DataReferences& into_;
};

pugi::xml_node List(pugi::xml_node root, const char* name = "objects") { return root.child(name); }

std::optional<std::string_view> Href(pugi::xml_node node) { return Attribute(node, "href"); }

// The value of the element's first "href" attribute, when it is not empty (spell files).
std::optional<std::string_view> FirstHref(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes())
        if (std::string_view(attribute.name()) == "href") return std::string_view(attribute.value());
    return std::nullopt;
}

void CollectSkills(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        for (pugi::xml_node obj : item.children("obj")) {
            int k = 0;
            for (pugi::xml_node picture : obj.child("Texture").children("Item")) {
                if (++k > kSkillPictureItems) break;
                c.Picture(Href(picture));
            }
            for (pugi::xml_node name : obj.child("NameFileRef").children("Item")) c.Text(Href(name));
            for (pugi::xml_node text : obj.child("DescriptionFileRef").children("Item")) c.Text(Href(text));
        }
    }
}

void CollectPersons(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root, "links").children("Item")) {
        std::string relative;
        pugi::xml_node person = c.Follow(Href(item), &relative);
        if (!person) continue;
        const std::string folder = FolderPart(relative);
        c.Picture(Href(person.child("FaceTexture")), &folder);
        c.Text(Href(person.child("Editable").child("NameFileRef")), &folder);
    }
}

void CollectSpells(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        for (pugi::xml_node obj : item.children("Obj")) {
            std::string relative;
            pugi::xml_node spell = c.Follow(FirstHref(obj), &relative);
            if (!spell) continue;
            const std::string folder = FolderPart(relative);
            for (pugi::xml_node child : spell.children()) {
                std::string_view name = child.name();
                if (name == "NameFileRef" || name == "LongDescriptionFileRef") c.Text(FirstHref(child), &folder);
                else if (name == "Texture") c.Picture(FirstHref(child), &folder);
            }
        }
    }
}

void CollectArtifacts(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        pugi::xml_node obj = item.child("obj");
        c.Picture(Href(obj.child("Icon")));
        c.Text(Href(obj.child("NameFileRef")));
        c.Text(Href(obj.child("DescriptionFileRef")));
    }
}

// A creature's or war machine's visual file: the first icon that has a reference, the texts.
void CollectVisual(pugi::xml_node visual, std::initializer_list<const char*> icons, Collector& c) {
    for (const char* icon : icons) {
        if (auto href = Href(visual.child(icon))) {
            c.Picture(href);
            break;
        }
    }
    c.Text(Href(visual.child("CreatureNameFileRef")));
    c.Text(Href(visual.child("DescriptionFileRef")));
}

void CollectCreatures(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        pugi::xml_node creature = c.Follow(Href(item.child("Obj")));
        if (!creature) continue;
        if (pugi::xml_node visual = c.Follow(Href(creature.child("Visual"))))
            CollectVisual(visual, {"Icon32", "Icon64", "Icon128"}, c);
    }
}

void CollectWarMachines(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        if (pugi::xml_node visual = c.Follow(Href(item.child("Obj").child("WarMachine").child("Visual"))))
            CollectVisual(visual, {"Icon128"}, c);
    }
}

void CollectTownTypes(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) c.Text(Href(item.child("obj").child("textType")));
}

void CollectWeeks(pugi::xml_node root, Collector& c) {
    for (pugi::xml_node item : List(root).children("Item")) {
        pugi::xml_node obj = item.child("obj");
        c.Text(Href(obj.child("NameFileRef")));
        c.Text(Href(obj.child("DescrFileRef")));
    }
}

}  // namespace

void CollectReferences(std::string_view database, pugi::xml_node root, const LinkOpener& open, DataReferences& into) {
    using CollectFunction = void (*)(pugi::xml_node, Collector&);
    static constexpr std::pair<std::string_view, CollectFunction> kCollectors[] = {
        {"Skills.xdb", CollectSkills},           {"Persons.xdb", CollectPersons},
        {"UndividedSpells.xdb", CollectSpells},  {"Artifacts.xdb", CollectArtifacts},
        {"Creatures.xdb", CollectCreatures},     {"WarMachines.xdb", CollectWarMachines},
        {"TownTypesInfo.xdb", CollectTownTypes}, {"MoonWeeks.xdb", CollectWeeks},
    };
    Collector collector(database, open, into);
    for (const auto& [name, collect] : kCollectors)
        if (name == database) collect(root, collector);
}

}  // namespace tarvisk
