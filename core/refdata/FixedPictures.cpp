// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/FixedPictures.h"

#include "core/foundation/StartUp.h"
#include "core/refdata/PictItem.h"

namespace tarvisk {

std::vector<std::string> ProgramPictureFiles() {
    std::vector<std::string> references{std::string(kNoSkillPicture), std::string(kUnknownHeroPicture)};
    for (std::string_view town : kTownPictureNames)
        references.push_back(std::string(kTownPictureFolder) + std::string(town) + "#");
    std::vector<std::string> files;
    for (std::string& reference : references) {
        TPictItem picture{std::move(reference)};
        picture.NormalizeReference();
        files.push_back(picture.File().Reference);
    }
    files.emplace_back(kSkillPlacePicture);
    return files;
}

}  // namespace tarvisk
