// The search spends most of its time in UpdateUnlockedPerks, which answers from precomputed
// tables. On the demo world's heroes it must give exactly what the plain rules give, node by node.
#include <gtest/gtest.h>

#include "foundation/Constants.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "hero/HeroArray.h"
#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"
#include "PlainUnlock.h"

namespace tarvisk {
namespace {

int CheckSubtree(THeroItem& node, int depth, const LevelUpRules& rules) {
    if (depth == 0) return 0;
    node.GenerateAndExpand();
    int checked = 0;
    for (int i = 1; i <= 4; ++i) {
        if (!node.Children[i]) continue;
        THeroItem& child = *node.Children[i];
        EXPECT_EQ(child.UnLockPerk, test::PlainUnlocked(child, node.UnLockPerk, rules))
            << child.Nick << " level " << child.HeroLevel << " offer " << i;
        checked += 1 + CheckSubtree(child, depth - 1, rules);
    }
    node.FreeChildren();
    return checked;
}

TEST(DemoWorldUnlock, FastUnlockedPerksEqualThePlainRules) {
    const ProgramFolders saved = Folders();
    SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
    {
        TRefArray db;
        db.Load();
        LevelUpRules rules(db);
        int checked = 0;
        for (const char* file : {"Demo.h5z", "Level1.h5z"}) {
            THeroArray heroes(&rules);
            heroes.LoadFromIni(IniFile(ProgramFolder() / "Demo" / file));
            ASSERT_GT(heroes.Count(), 0) << file;
            for (int h = 0; h < heroes.Count(); ++h) {
                std::vector<const TLinkItem*> before = heroes[h].UnLockPerk;
                heroes[h].UpdateUnlockedPerks();
                EXPECT_EQ(heroes[h].UnLockPerk, test::PlainUnlocked(heroes[h], before, rules));
                checked += CheckSubtree(heroes[h], 4, rules);
            }
        }
        EXPECT_GT(checked, 1000);
    }
    SetFolders(saved);
}

}  // namespace
}  // namespace tarvisk
