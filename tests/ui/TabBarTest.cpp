#include "ui/SyntheticMouse.h"
#include "ui/TabBar.h"

#include <gtest/gtest.h>

#include <vector>

using testing_helpers::mouseEventAt;

namespace
{
/** A 300 px bar of three 100 px pages that records what it reports. */
struct Fixture
{
    Fixture()
    {
        bar.setSize (300, 24);
        bar.onChange = [this] (int index) { changes.push_back (index); };
    }

    void clickAt (float x) { bar.mouseDown (mouseEventAt (bar, { x, 10.0f })); }

    TabBar bar { juce::StringArray { "MAIN", "ADVANCED", "MOD" } };
    std::vector<int> changes;
};
} // namespace

TEST (TabBar, StartsOnTheFirstPage)
{
    const Fixture f;
    EXPECT_EQ (f.bar.getNames(), (juce::StringArray { "MAIN", "ADVANCED", "MOD" }));
    EXPECT_EQ (f.bar.getSelected(), 0);
    EXPECT_EQ (f.bar.getHovered(), -1);
    EXPECT_EQ (f.bar.getUnderline(), 0.0f);
}

TEST (TabBar, ClickSelectsThePageUnderTheMouseAndReportsIt)
{
    Fixture f;

    f.clickAt (150.0f);
    f.clickAt (299.0f);
    f.clickAt (450.0f); // right of the last page: still the last page, already selected
    f.clickAt (-20.0f); // just left of the bar: the first page
    EXPECT_EQ (f.changes, (std::vector<int> { 1, 2, 0 }));
    EXPECT_EQ (f.bar.getSelected(), 0);
}

TEST (TabBar, ClickOnTheSelectedPageReportsNothing)
{
    Fixture f;

    f.clickAt (10.0f);
    EXPECT_TRUE (f.changes.empty());

    f.bar.onChange = nullptr;
    f.clickAt (250.0f); // no callback set: selects without calling anything
    EXPECT_EQ (f.bar.getSelected(), 2);
}

TEST (TabBar, HoverFollowsTheMouseUntilItLeaves)
{
    Fixture f;

    f.bar.mouseMove (mouseEventAt (f.bar, { 199.0f, 5.0f }));
    EXPECT_EQ (f.bar.getHovered(), 1);
    f.bar.mouseMove (mouseEventAt (f.bar, { 200.0f, 5.0f }));
    EXPECT_EQ (f.bar.getHovered(), 2);

    f.bar.mouseExit (mouseEventAt (f.bar, { 320.0f, 5.0f }));
    EXPECT_EQ (f.bar.getHovered(), -1);
    EXPECT_EQ (f.bar.getSelected(), 0);
}
