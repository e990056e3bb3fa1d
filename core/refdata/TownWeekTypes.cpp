// SPDX-License-Identifier: GPL-3.0-or-later
// Town types and weeks: two small databases that only name codes.
#include "core/foundation/Constants.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

void TRefArray::LoadTownTypes(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"TownTypesInfo.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        auto town = std::make_unique<TTownTypeItem>();
        if (HasChildren(item)) {
            town->ID = TownTypeCode(ChildText(item, "ID"));
            if (pugi::xml_node obj = item.child("obj")) ReadTextRef(obj.child("textType"), town->NameText);
        }
        townTypes_.push_back(std::move(town));
        progress.StepProgress();
    });
}

void TRefArray::LoadWeekTypes(LoadProgress& progress) {
    ForEachDatabaseItem(GameFile{"MoonWeeks.xdb", GameRoot::Data}, "objects", problems_, [&](pugi::xml_node item) {
        auto week = std::make_unique<TWeekRefItem>();
        if (HasChildren(item)) {
            week->ID = MoonWeekCode(ChildText(item, "ID"));
            if (pugi::xml_node obj = item.child("obj")) {
                ReadTextRef(obj.child("NameFileRef"), week->NameText);
                ReadTextRef(obj.child("DescrFileRef"), week->DescriptionText);
            }
        }
        weekTypes_.push_back(std::move(week));
        progress.StepProgress();
    });
}

const TTownTypeItem* TRefArray::TownType(int32_t code) const {
    for (const auto& town : townTypes_)
        if (town->ID == code) return town.get();
    return nullptr;
}

const TWeekRefItem* TRefArray::WeekType(int32_t code) const {
    for (const auto& week : weekTypes_)
        if (week->ID == code) return week.get();
    return nullptr;
}

std::string TRefArray::TownTypeText(int32_t code) const {
    const TTownTypeItem* town = IsNone(code) ? nullptr : TownType(code);
    return town ? TownTypeName(*town) : std::string{};
}

}  // namespace tarvisk
