// SPDX-License-Identifier: GPL-3.0-or-later
// Persons: "Persons.xdb" links one file per hero definition; a scanned hero's internal name
// finds its localized name and face there.
#include "core/foundation/Constants.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

void ReadPerson(std::string_view reference, TPersonItem& person, LoadProblemList& problems) {
    if (reference.empty()) return;
    // A link with "#" is a path of the game's tree; its folder is where bare file names of the
    // person's own references live. Without "#" the link is taken as it stands.
    std::string relative;
    std::string link(reference);
    if (link.find('#') != std::string::npos) {
        link = LinkReference(link);
        relative = link;
    }
    person.FileName = GameFile{link, GameRoot::Data};

    XmlFile file;
    if (!ParseGameFile(person.FileName, file, problems)) return;
    pugi::xml_node root = file.Root();
    if (!HasChildren(root)) return;

    person.InternalName = ChildText(root, "InternalName");
    person.Face = TPictItem(std::string(Attribute(root.child("FaceTexture"), "href").value_or("")));
    person.Face.NormalizeReference();
    if (pugi::xml_node nameRef = root.child("Editable").child("NameFileRef")) {
        person.NameText.SetReference(Attribute(nameRef, "href").value_or(""));
        person.NameText.NormalizeReferences();
    }

    std::string folder = FolderPart(relative);
    person.NameText.ResolveRelative(folder);
    person.Face.ResolveRelative(folder);
    person.NameText.AddLanguageFolders();
    person.Face.AddDataFolder();
}

}  // namespace

void TRefArray::LoadPersons(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"Persons.xdb", GameRoot::Data}, "links", problems_, [&](pugi::xml_node item) {
        auto person = std::make_unique<TPersonItem>();
        ReadPerson(Attribute(item, "href").value_or(""), *person, problems_);
        persons_.push_back(std::move(person));
        progress.StepProgress();
    });
}

const TPersonItem* TRefArray::Person(std::string_view internalName) const {
    if (internalName.empty()) return nullptr;
    for (const auto& person : persons_)
        if (person->InternalName == internalName) return person.get();
    return nullptr;
}

std::string TRefArray::PersonName(std::string_view internalName) const {
    if (internalName.empty()) return "Unknow";
    const TPersonItem* person = Person(internalName);
    return person ? person->NameText.Text() : std::string(internalName);
}

int32_t TRefArray::PersonFace(std::string_view internalName) const {
    const TPersonItem* person = Person(internalName);
    if (!person) return unknownHeroImage_;
    return person->Face.AddToImageList(images_.Picture, 32, 32);
}

}  // namespace tarvisk
