// The editor dialog's size: wide enough for the Animations tab's page, and a stored size kept.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/animation/AnimationTools.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/AnimationChartHost.h"

namespace {

class EditorDialogSize : public AnimationChartHost {
protected:
    void SetUp() override
    {
        MakeChart(400, 300);
        auto* tool = new TZebAnimationTool(chart);
        tool->SetName("Anim");
        tool->SetParentChart(chart);
        auto* number = new TNumberAnimation(tool);
        tool->GetAnimate()->Animations().AddAnimation(number);
        form->Show();
    }
};

// The page at its design size, the player's row whole; a dialog grows to it from its default or a
// smaller stored size, keeps a larger stored one, and an editor embedded in a panel never grows.
TEST_F(EditorDialogSize, TheAnimationsTabShowsItsPageWhole)
{
    const TOwnedPtr<TFormZebAnimations> design(new TFormZebAnimations(nullptr));
    const struct {
        const char* name;
        int storedWidth, storedHeight;  // 0: none stored
        bool embedded;
        int width, height;  // the dialog's afterwards; 0: wide enough for the page; -1: its default
    } cases[] = {
        {"default", 0, 0, false, 0, 0},
        {"smaller stored size", 300, 250, false, 0, 0},
        {"larger stored size", 900, 700, false, 900, 700},
        {"embedded", 0, 0, true, -1, -1},
    };
    const TOwnedPtr<TChartEditForm> plain(new TChartEditForm(form.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IsolatedRegistry registry;
        WriteEditorBool("TreeMode", false);  // the tabs, whose page is sized here
        if (c.storedWidth) {
            WriteEditorInteger("Width", c.storedWidth);
            WriteEditorInteger("Height", c.storedHeight);
        }
        TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
        if (c.embedded) editor->PanBottom->Hide();
        editor->SetChart(chart);
        editor->Show();
        editor->MainPage->SetActivePage(editor->TabAnimations);
        editor->MainPageChange(editor->MainPage);
        ASSERT_EQ(editor->TabAnimations->ControlCount(), 1);
        auto* page = dynamic_cast<TFormZebAnimations*>(editor->TabAnimations->Controls(0));
        ASSERT_NE(page, nullptr);
        if (c.width) {
            EXPECT_EQ(editor->Width(), c.width < 0 ? plain->Width() : c.width);
            EXPECT_EQ(editor->Height(), c.height < 0 ? plain->Height() : c.height);
            continue;
        }
        EXPECT_GE(page->Width(), design->Width());
        EXPECT_GE(page->Height(), design->Height());
        const TWinControl& player = *page->LFramesPerSecond->Parent();
        for (int i = 0; i < player.ControlCount(); ++i) {
            const TControl* control = player.Controls(i);
            EXPECT_LE(control->Left() + control->Width(), player.ClientWidth()) << control->Name();
        }
        if (const char* dir = std::getenv("TV_EDITOR_PNG"))
            testkit::RenderToPng(*editor, String(dir) + "/editor_animations_tab.png");
    }
}

// Shrunk at its border, the dialog stops at the size its pages fit; embedded, the panel decides.
TEST_F(EditorDialogSize, TheDialogShrinksNoSmallerThanItsPages)
{
    IsolatedRegistry registry;
    const TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    // The client size at which the pages nested deepest show whole at the platform's font.
    constexpr int PagesFit = 600;
    testkit::ResizeWindow(*editor, 350, 250);
    EXPECT_EQ(editor->ClientWidth(), PagesFit);
    EXPECT_EQ(editor->ClientHeight(), PagesFit);

    const TOwnedPtr<TChartEditForm> embedded(new TChartEditForm(form.get()));
    embedded->PanBottom->Hide();
    embedded->SetChart(chart);
    embedded->Show();
    embedded->SetBounds(0, 0, 350, 250);
    EXPECT_EQ(embedded->Width(), 350);
}

}  // namespace
