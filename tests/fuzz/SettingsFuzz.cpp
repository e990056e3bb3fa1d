// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry for the user's own INI files: the bytes are a "Tarvisk.ini" and a "Search.ini", read
// as the program reads them at start-up (a damaged one refused, values kept to their ranges) and
// rewritten as a change of settings or a save of the templates would (a damaged one kept aside
// first). A refused file is fine; a crash, undefined behaviour or an error of an unexpected kind
// is a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "core/refdata/RefArray.h"
#include "core/search/FilterTemplate.h"
#include "tests/fuzz/FuzzWorld.h"

using namespace tarvisk;

namespace {

struct LoadedWorld {
    TRefArray Db;
    LoadedWorld() {
        fuzz::WriteWorldData();
        Db.Load();
    }
};

void ReadAndRewriteSettings(const std::filesystem::path& file) {
    ErrorNote refusal;
    const Settings settings = ReadSettings(file, &refusal);
    WriteSettings(file, settings);
}

void ReadAndRewriteTemplates(const std::filesystem::path& file, const TRefArray& db) {
    UserIni ini = ReadUserIni(file, "filter template file");
    std::vector<std::string> problems;
    const TemplateList templates = LoadTemplates(db, ini.File, &problems);
    IniFile rewrite = UserIniForWrite(file, "filter template file");
    SaveTemplates(templates, rewrite);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LoadedWorld world;
    try {
        ReadAndRewriteSettings(fuzz::WriteInput("Tarvisk.ini", data, size));
        ReadAndRewriteTemplates(fuzz::WriteInput("Search.ini", data, size), world.Db);
    } catch (const TarviskError&) {
        return 0;
    }
    return 0;
}
