// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/search/ClassFilters.h"
#include "core/search/FilterTemplate.h"
#include "core/search/SkillPickers.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;

// Names chosen so that database order, case and sorted order all differ.
MiniWorld PickerWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_zeta");
    w.Skill("HERO_SKILL_Alpha");
    w.Skill("HERO_SKILL_beta");
    w.Skill("HERO_SKILL_K2", 2);  // class 2's own skill
    w.Perk("HERO_SKILL_Perk_b", "HERO_SKILL_zeta");
    w.Perk("HERO_SKILL_PERK_A", "HERO_SKILL_beta");
    w.Perk("HERO_SKILL_NEVER", "HERO_SKILL_beta", "SKILLTYPE_SPECIAL_PERK");  // no requirements
    w.Perk("HERO_SKILL_SPECIAL", "HERO_SKILL_beta", "SKILLTYPE_SPECIAL_PERK").Require(1, {"HERO_SKILL_PERK_A"});
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_zeta", 10}, {"HERO_SKILL_Alpha", 10}, {"HERO_SKILL_beta", 10}}};
    w.Classes[2] = {{25, 25, 25, 25}, {{"HERO_SKILL_beta", 10}}};
    return w;
}

std::vector<std::string> Names(const std::vector<const TLinkItem*>& entries) {
    std::vector<std::string> names;
    for (const TLinkItem* e : entries) names.push_back(e->NameAt(0));
    return names;
}

TEST(SkillPickers, GroupsAreSortedByNameWithoutCaseAndSkipNeverOfferedPerks) {
    LoadedWorld world(PickerWorld(), LoadedWorld::Texts::Shipped);
    SkillGroups groups = SelectSkillEntries(world.Db(), 1, false);
    EXPECT_EQ(Names(groups.Skills),
              (std::vector<std::string>{"HERO_SKILL_Alpha", "HERO_SKILL_beta", "HERO_SKILL_zeta"}));
    EXPECT_EQ(Names(groups.Perks),
              (std::vector<std::string>{"HERO_SKILL_PERK_A", "HERO_SKILL_Perk_b", "HERO_SKILL_SPECIAL"}));

    // The target list also has the none entry (code 0), first in its group with one row.
    SkillChoiceList list;
    list.FillSkillCombo(world.Db(), 1, false);
    const auto& rows = list.Rows();
    ASSERT_EQ(rows.size(), 1u + 3 * 3 + 3);
    EXPECT_EQ(rows[0].Entry->ID, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[1 + i].Entry->ID, world.Code("HERO_SKILL_Alpha"));
        EXPECT_EQ(rows[1 + i].LevelIndex, i);
    }
    EXPECT_EQ(rows[10].Caption(), "HERO_SKILL_PERK_A");
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(list.ReadSkillChoice().Id, 0);
}

TEST(SkillPickers, TheSelectionSurvivesARefill) {
    LoadedWorld world(PickerWorld(), LoadedWorld::Texts::Shipped);
    SkillChoiceList list;
    list.FillSkillCombo(world.Db(), 1, false);
    list.SelectSkillChoice(world.Code("HERO_SKILL_zeta"), 2);
    const int selected = list.Selected();
    ASSERT_GT(selected, 0);
    list.FillSkillCombo(world.Db(), 1, true);
    EXPECT_EQ(list.Selected(), selected);
    EXPECT_EQ(list.ReadSkillChoice().Id, world.Code("HERO_SKILL_zeta"));
    EXPECT_EQ(list.ReadSkillChoice().LevelIndex, 2);
    // Class 2 has no zeta: the first row is selected.
    list.FillSkillCombo(world.Db(), 2, true);
    EXPECT_EQ(list.Selected(), 0);
}

TEST(SkillPickers, RebuiltFilterRowsKeepTheStatesOfTheRowsBothClassesHave) {
    LoadedWorld world(PickerWorld(), LoadedWorld::Texts::Shipped);
    TMemArray rows;
    FilterPanels panels = BuildFilterRows(world.Db(), 1, rows);
    EXPECT_EQ(panels.SkillEntries, 3);
    EXPECT_EQ(panels.PerkEntries, 3);
    ASSERT_EQ(rows.size(), 3u * 3 + 3);
    for (const TFilterRow& row : rows) EXPECT_EQ(row.State, NoCondition);

    const TLinkItem* beta = &world.Entry("HERO_SKILL_beta");
    const TLinkItem* zeta = &world.Entry("HERO_SKILL_zeta");
    for (TFilterRow& row : rows) {
        if (row.Entry == beta && row.LevelIndex == 1) row.State = MustHave;
        if (row.Entry == zeta) row.State = MustNotHave;
    }
    TMemArray again = rows;
    BuildFilterRows(world.Db(), 1, again);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(again[i].State, rows[i].State);
        EXPECT_EQ(again[i].Pending, rows[i].State);
    }

    BuildFilterRows(world.Db(), 2, again);  // beta, K2 and beta's perks
    int wanted = 0;
    for (const TFilterRow& row : again) {
        EXPECT_NE(row.Entry, zeta);
        if (row.State == MustHave) {
            EXPECT_EQ(row.Entry, beta);
            EXPECT_EQ(row.LevelIndex, 1);
            ++wanted;
        }
    }
    EXPECT_EQ(wanted, 1);
}

class FilterTemplates : public ::testing::Test {
protected:
    LoadedWorld world{PickerWorld()};
    int32_t Id(const std::string& name) { return world.Code(name); }
    TMemArray Rows(int heroClass) {
        TMemArray rows;
        BuildFilterRows(world.Db(), heroClass, rows);
        return rows;
    }
};

TEST_F(FilterTemplates, RowsGoInAndOut) {
    TMemArray rows = Rows(1);
    TFilterTemplate empty(&world.Db());
    for (TFilterRow& row : rows) row.Pending = MustHave;
    empty.GiveRows(rows);
    for (const TFilterRow& row : rows) EXPECT_EQ(row.Pending, NoCondition);  // an empty template greys all
    EXPECT_TRUE(empty.MatchesRows(rows));

    rows[4].Pending = MustHave;
    rows[10].Pending = MustNotHave;
    TFilterTemplate t(&world.Db());
    t.TakeRows(rows, 1, "mine");
    ASSERT_EQ(t.Conditions.size(), 2u);
    EXPECT_EQ(t.StateOf(rows[4].Entry->ID, rows[4].LevelIndex), MustHave);
    EXPECT_EQ(t.StateOf(rows[4].Entry->ID, rows[4].LevelIndex + 1), NoCondition);
    EXPECT_TRUE(t.MatchesRows(rows));
    rows[5].Pending = MustHave;
    EXPECT_FALSE(t.MatchesRows(rows));
    t.GiveRows(rows);
    EXPECT_EQ(rows[5].Pending, NoCondition);
    EXPECT_EQ(rows[10].Pending, MustNotHave);
}

// The class filters the window's dialog edits and the tool's --template uses: edits stay pending
// until confirmed, a template replaces the pending states of the class's rows only, the menus'
// choices set both states, and the summary lists the confirmed marks.
TEST(ClassFilters, EditsStayPendingUntilConfirmedAndTheSummaryListsWhatIsConfirmed) {
    LoadedWorld named(PickerWorld(), LoadedWorld::Texts::Shipped);
    ClassFilters filters;
    filters.Bind(named.Db());
    filters.BuildRows(1);
    const TMemArray& rows = filters.Rows(1);
    ASSERT_GT(rows.size(), 10u);
    EXPECT_TRUE(filters.Rows(0).empty());  // a class outside 1..8 has none
    filters.SetPending(1, 4, MustHave);
    filters.SetPending(1, 10, MustNotHave);
    EXPECT_EQ(filters.Summary(1), "");  // nothing confirmed yet
    filters.Revert(1);
    EXPECT_TRUE(filters.PendingAllNeutral(1));

    TFilterTemplate mine(&named.Db());
    mine.AddCondition(rows[4].LevelIndex, rows[4].Entry->ID, MustHave);
    mine.AddCondition(rows[10].LevelIndex, rows[10].Entry->ID, MustNotHave);
    mine.AddCondition(0, named.Code("HERO_SKILL_K2"), MustHave);  // not a row of class 1
    filters.ApplyTemplate(1, mine);
    EXPECT_TRUE(filters.PendingMatches(1, mine));
    filters.Confirm(1);
    EXPECT_TRUE(filters.HasState(1, rows[4].Entry->ID, rows[4].LevelIndex, MustHave));
    EXPECT_FALSE(filters.HasState(1, named.Code("HERO_SKILL_K2"), 0, MustHave));
    filters.SetState(1, rows[5].Entry->ID, rows[5].LevelIndex, MustHave);
    EXPECT_EQ(filters.Summary(1), "+ " + rows[4].Entry->NameAt(rows[4].LevelIndex) + "\n+ " +
                                      rows[5].Entry->NameAt(rows[5].LevelIndex) + "\n\n- " +
                                      rows[10].Entry->NameAt(rows[10].LevelIndex));
    filters.ClearPending(1);
    EXPECT_FALSE(filters.PendingMatches(1, mine));
    EXPECT_TRUE(filters.HasState(1, rows[4].Entry->ID, rows[4].LevelIndex, MustHave));  // until confirmed
}

// The confirmed marks of every class outlive the run in the templates' file, beside the templates;
// a mark the data no longer knows is left out when they come back.
TEST_F(FilterTemplates, ConfirmedMarksAreKeptBesideTheTemplatesAndComeBack) {
    test::TempDir dir;
    IniFile file(dir / "Search.ini", "[0]\nName=Mine\nRace=1\n0=0,1,1\n");
    ClassFilters filters;
    filters.Bind(world.Db());
    const TMemArray rows = Rows(1);
    filters.SetState(1, rows[4].Entry->ID, rows[4].LevelIndex, MustHave);
    filters.SetState(2, Id("HERO_SKILL_K2"), 1, MustNotHave);
    filters.BuildRows(1);
    filters.SetPending(1, 6, MustHave);  // not confirmed: not kept
    filters.SaveMarks(file);
    EXPECT_EQ(file.ReadString("0", "Name", ""), "Mine");
    EXPECT_FALSE(file.SectionExists("Marks3"));     // a class without marks has no section
    file.WriteString("Marks1", "1", "0,987654,1");  // an entry the data does not know

    ClassFilters back;
    back.Bind(world.Db());
    back.RestoreMarks(file);
    EXPECT_EQ(back.Marks(), (std::vector<ClassFilters::Mark>{{1, rows[4].Entry->ID, rows[4].LevelIndex, MustHave},
                                                             {2, Id("HERO_SKILL_K2"), 1, MustNotHave}}));
}

TEST_F(FilterTemplates, TheFileKeepsEveryTemplateAndDropsWhatCannotBeApplied) {
    test::TempDir dir;
    const auto path = dir / "Search.ini";
    // Key 1 has two numbers, key 3 an unknown id, key 4 a neutral state, key 5 does not want what
    // key 2 wants, key 7 comes after a gap.
    dir.Write("Search.ini", "[0]\nName=greys\nRace=1\n"
                            "[1]\nName=other class\nRace=2\n0=1," +
                                std::to_string(Id("HERO_SKILL_beta")) +
                                ",1\n"
                                "[2]\nName=damaged\nRace=1\n0=0," +
                                std::to_string(Id("HERO_SKILL_zeta")) + ",0\n1=0,5\n2=2," +
                                std::to_string(Id("HERO_SKILL_Alpha")) + ",1\n3=0,999,1\n4=0," +
                                std::to_string(Id("HERO_SKILL_beta")) + ",2\n5=2," +
                                std::to_string(Id("HERO_SKILL_Alpha")) +
                                ",0\n7=0,1,1\n"
                                "[4]\nName=unreachable\nRace=1\n");
    IniFile file(path);
    std::vector<std::string> problems;
    TemplateList templates = LoadTemplates(world.Db(), file, &problems);
    ASSERT_EQ(templates.size(), 3u);  // section 3 is missing
    // Each value left out is named, with the file, the template, the section, the key and why.
    const std::string alpha = std::to_string(Id("HERO_SKILL_Alpha"));
    const std::string notMarks = "not \"level index,id,state\" with the state 0 or 1, left out";
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "Search.ini: template \"damaged\" ([2] 1=0,5): " + notMarks,
            "Search.ini: template \"damaged\" ([2] 3=0,999,1): the data has no skill or perk 999, left out",
            "Search.ini: template \"damaged\" ([2] 4=0," + std::to_string(Id("HERO_SKILL_beta")) + ",2): " + notMarks,
            "Search.ini: template \"damaged\" ([2] 2=2," + alpha + ",1, [2] 5=2," + alpha + ",0): " + alpha +
                " is wanted and unwanted at once, left out"}));
    EXPECT_EQ(templates[0]->Conditions.size(), 0u);
    const TFilterTemplate& damaged = *templates[2];
    ASSERT_EQ(damaged.Conditions.size(), 1u);
    EXPECT_EQ(damaged.StateOf(Id("HERO_SKILL_zeta"), 0), MustNotHave);
    EXPECT_EQ(damaged.StateOf(Id("HERO_SKILL_Alpha"), 2), NoCondition);

    // A class-1 template saved with rows that are all neutral; the section held 5 keys before.
    IniFile longer(path);
    for (int k = 0; k < 5; ++k) longer.WriteString("2", std::to_string(k), "0,1,1");
    templates[2]->TakeRows(Rows(1), 1, "now empty");
    SaveTemplates(templates, longer);

    IniFile saved(path);
    EXPECT_FALSE(saved.SectionExists("4"));
    EXPECT_EQ(saved.Keys("2"), (std::vector<std::string>{"Name", "Race"}));
    EXPECT_EQ(saved.ReadString("1", "Name", ""), "other class");
    EXPECT_EQ(saved.ReadString("1", "0", ""), "1," + std::to_string(Id("HERO_SKILL_beta")) + ",1");

    // Two conditions where five were: keys 2..4 go.
    for (int k = 0; k < 5; ++k) saved.WriteString("1", std::to_string(k), "0,1,1");
    TFilterTemplate two(&world.Db());
    two.AddCondition(0, Id("HERO_SKILL_zeta"), MustHave);
    two.AddCondition(1, Id("HERO_SKILL_beta"), MustNotHave);
    two.SaveToIni(saved, "1");
    EXPECT_EQ(saved.Keys("1"), (std::vector<std::string>{"Name", "Race", "0", "1"}));
    EXPECT_EQ(saved.ReadString("1", "1", ""), "1," + std::to_string(Id("HERO_SKILL_beta")) + ",0");
}

// A template file the user names is read as it is or refused with its name, never taken for an
// empty one; an empty file is one without templates.
TEST(TemplateFile, AMissingOrDamagedFileIsAnErrorNamingIt) {
    test::TempDir dir;
    auto refused = [](const std::filesystem::path& path) {
        try {
            ReadTemplateFile(path);
        } catch (const InputError& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refused(dir / "Search.ini"),
              "The filter template file " + QuotedPath(dir / "Search.ini") + " does not exist");
    EXPECT_EQ(refused(dir.Path()), QuotedPath(dir.Path()) + " is not a filter template file: it is a folder");
    const auto binary = dir.Write("binary.ini", std::string("[0]\nName=\0\x01", 11));
    EXPECT_EQ(refused(binary), QuotedPath(binary) + " is not a filter template file: it holds binary data");
    EXPECT_EQ(refused(dir.Write("empty.ini", "")), "read");
    const IniFile file = ReadTemplateFile(dir.Write("one.ini", "[0]\nName=Mine\nRace=1\n"));
    EXPECT_EQ(file.ReadString("0", "Name", ""), "Mine");
}

}  // namespace
}  // namespace tarvisk
