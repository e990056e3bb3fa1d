// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/LinkItem.h"

#include <algorithm>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {
template <class List>
bool HasIndex(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

void TLinkItem::SetClassProb(int heroClass, int probability) {
    // The table has a byte per class 0..8; callers skip (and log) what does not fit.
    if (heroClass < 0 || heroClass >= kClassTableSize || probability < 0 || probability > 255) return;
    if (Probs.empty()) Probs.assign(kClassTableSize, 0);
    Probs[heroClass] = static_cast<uint8_t>(probability);
}

void TLinkItem::AddClass(int heroClass) {
    if (std::find(Classes.begin(), Classes.end(), heroClass) == Classes.end()) Classes.push_back(heroClass);
}

std::string TLinkItem::NameAt(int levelIndex) const {
    if (!HasIndex(Names, levelIndex)) return LangText(itext::Placeholder);
    return Names[levelIndex].Text();
}

std::string TLinkItem::DescriptionAt(int levelIndex) const {
    if (!HasIndex(Descriptions, levelIndex)) return {};
    return Descriptions[levelIndex].Text();
}

int32_t TLinkItem::PictureIndex(int levelIndex) const {
    if (!HasIndex(Pictures, levelIndex)) return Owner ? Owner->NoSkillImage() : -1;
    return Pictures[levelIndex].ImageIndex();
}

std::optional<std::filesystem::path> TLinkItem::PictureFile(int levelIndex) const {
    if (!HasIndex(Pictures, levelIndex)) return std::nullopt;
    return Pictures[levelIndex].ResolvedFile();
}

}  // namespace tarvisk
