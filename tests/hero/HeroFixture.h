#pragma once
// Loads a MiniWorld into a reference database and gives heroes bound to its level-up rules.

#include <memory>

#include "MiniWorld.h"
#include "TempDir.h"
#include "foundation/Constants.h"
#include "foundation/Folders.h"
#include "hero/HeroItem.h"
#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"

namespace tarvisk::test {

class LoadedWorld {
public:
    explicit LoadedWorld(const MiniWorld& world) : world_(world) {
        saved_ = Folders();
        world.WriteTo(dir_ / "Common");
        SetFolders(FoldersBeside(dir_.Path()));
        db_ = std::make_unique<TRefArray>();
        db_->Load();
        rules_ = std::make_unique<LevelUpRules>(*db_);
    }
    ~LoadedWorld() {
        SetFolders(saved_);
        ResetCodesToDefaults();
    }

    const TRefArray& Db() const { return *db_; }
    const LevelUpRules& Rules() const { return *rules_; }
    int Code(const std::string& name) const { return world_.Code(name); }

    // A hero of the class at the level, holding the given skills (mastery, name) in order.
    std::unique_ptr<THeroItem> Hero(int heroClass, int level = 1, uint32_t rndStart = 0) const {
        auto hero = std::make_unique<THeroItem>(rules_.get());
        hero->Nick = "Tester";
        hero->HeroClass = heroClass;
        hero->HeroLevel = level;
        hero->RndStart = rndStart;
        return hero;
    }
    void Give(THeroItem& hero, const std::string& name, int times = 1) const {
        for (int i = 0; i < times; ++i) hero.AddSkillOrPerk(Code(name));
    }

private:
    MiniWorld world_;
    TempDir dir_;
    ProgramFolders saved_;
    std::unique_ptr<TRefArray> db_;
    std::unique_ptr<LevelUpRules> rules_;
};

}  // namespace tarvisk::test
