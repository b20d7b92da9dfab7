#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "commands/Commands.h"
#include "commands/MemoryMainView.h"
#include "filter/CalcState.h"

namespace velmora {
namespace {

// A session started after another one left results and the high-pass form behind begins
// from the zeroed state with the view's own selection applied.
TEST(StartSession, ZeroesTheStateAndAppliesTheViewsForm) {
    MemoryMainView used;
    StartSession(used);
    ASSERT_EQ(ButtonCalcClick(used), CommandOutcome::Ok);
    ASSERT_TRUE(CalcState.ResultValid);

    MemoryMainView hpf;
    hpf.SelectLpf(false);
    StartSession(hpf);
    EXPECT_FALSE(CalcState.IsLpf);
    EXPECT_FALSE(CalcState.ResultValid);
    EXPECT_FALSE(CalcState.DesignMode);
    EXPECT_EQ(CalcState.FoResult.value(), 0.0);
    EXPECT_EQ(CalcState.R1.value(), 0.0);
    EXPECT_FALSE(hpf.LpfShown());
    EXPECT_FALSE(hpf.OutputEnabled());
}

TEST(FieldTable, NamesAndKeysAreUniqueAndTheFreshViewShowsTheInitialTexts) {
    std::set<std::string_view> names, keys;
    MemoryMainView view;
    for (const FieldInfo& info : FieldTable) {
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_TRUE(keys.insert(info.key).second) << info.key;
        EXPECT_EQ(view.Text(info.field), info.initialText) << info.name;
    }
    EXPECT_EQ(InfoOf(Field::EditStdR).initialText, u"10K");
    EXPECT_EQ(InfoOf(Field::ComboBoxER).key, "er");
}

}  // namespace
}  // namespace velmora
