// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/ReferenceData.h"

#include <string>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Platform.h"
#include "core/refdata/Usability.h"

namespace tarvisk {

ReferenceData LoadReferenceData(ProgressBar* progress, int64_t maxProgress) {
    ReferenceData data;
    data.Db = std::make_unique<TRefArray>();
    data.Db->Load(progress, maxProgress);
    if (const std::vector<std::string> missing = MissingEssentials(*data.Db); !missing.empty()) {
        std::string text = "The data folder \"" + Utf8FromPath(DataFolder()) + "\" cannot be used:";
        for (const std::string& line : missing) text += "\n  " + line;
        // A file that could not be read is often why a table is empty: the refusal names it too.
        for (const LoadProblem& problem : data.Problems()) text += "\n  " + problem.Text();
        throw InputError(text);
    }
    data.Rules = std::make_unique<LevelUpRules>(*data.Db);
    return data;
}

}  // namespace tarvisk
