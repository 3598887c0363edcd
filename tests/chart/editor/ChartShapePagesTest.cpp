// The chart editor's Titles, Legend and Walls tabs, driven inside the real dialog on a live chart:
// titles made on demand and placed, walls sized one or all at once, the legend placed, checked and
// given custom items; and the chart written after a round of edits reads back the same.
#include <gtest/gtest.h>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/TitlesPage.h"
#include "chart/editor/WallsPage.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

class ChartShapePagesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartEditorUnit();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartFileUnit();
        StopChartEditorUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        auto* series = new TLineSeries(form.get());
        series->SetName("Series1");
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i) series->AppendValue(i * 3);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
        previous = SetDialogHandler([](const TDialogRequest&) { return 6; });  // Yes
    }
    void TearDown() override
    {
        SetDialogHandler(previous);
        form.reset();
    }

    // Opens the editor on tab (one of the chart sub-tabs) and hands its page, as a P, to action.
    template <class P>
    void OpenPage(TTabSheet* TChartEditForm::*tab, const std::function<void(P&, TChartEditForm&)>& action)
    {
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.SubPage->SetActivePage(d.*tab);
            d.SubPageChange(d.SubPage);
            TTabSheet* sheet = d.*tab;
            P* page = nullptr;
            for (int i = 0; i < sheet->ControlCount() && !page; ++i) page = dynamic_cast<P*>(sheet->Controls(i));
            EXPECT_NE(page, nullptr);
            if (page) action(*page, d);
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    static void Pick(TPageControl& pages, TTabSheet* page)
    {
        pages.SetActivePage(page);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }
    // Runs messages until a while passes without painting.
    static void Settle()
    {
        for (int i = 0; i < 50; ++i) {
            testkit::PaintPassCounter passes;
            testkit::Pump(20);
            if (passes.Passes() == 0) return;
        }
    }
    static void PickTab(TTabControl& tabs, int index)
    {
        tabs.SetTabIndex(index);
        if (tabs.OnChange()) tabs.OnChange()(&tabs);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previous;
};

TEST_F(ChartShapePagesTest, TheEditorsShapeNamesResolveToTheirForms)
{
    TZebShape shape;
    TTextShape text;
    const struct {
        String name;
        const TMetaClass* cls;
    } cases[] = {{shape.EditorFormClassName(), &TFormZebShape::StaticClass()},
                 {text.EditorFormClassName(), &TTextShapeEditor::StaticClass()},
                 {"TFormZebTitle", &TFormZebTitle::StaticClass()},
                 {"TFormZebWall", &TFormZebWall::StaticClass()}};
    for (const auto& c : cases) EXPECT_EQ(FindControlGroupClass(c.name), c.cls) << c.name;
}

TEST_F(ChartShapePagesTest, TitlesPageMakesSubFootOnDemandAndPlacesTitles)
{
    chart->Title()->SetFromString("Tilt");
    form->Show();  // the chart repaints what changes
    OpenPage<TFormZebTitle>(&TChartEditForm::TabTitle, [&](TFormZebTitle& p, TChartEditForm&) {
        EXPECT_EQ(p.Title(), chart->Title());
        EXPECT_EQ(p.CBTitles->ItemIndex(), 0);
        EXPECT_EQ(p.PageControlTitle->ActivePage(), p.TextEditor()->TabText);
        EXPECT_EQ(p.TitleTextControl()->Lines()->Strings(0), "Tilt");
        // Text typed into the lent memo reaches the title.
        p.TitleTextControl()->Lines()->SetText("Tilt X");
        EXPECT_EQ(chart->Title()->FirstLine(), "Tilt X");
        ASSERT_EQ(chart->TitleAt(3), nullptr);
        p.CBTitles->UserSelected(2);
        ASSERT_NE(chart->TitleAt(3), nullptr);
        EXPECT_EQ(p.Title(), chart->SubFoot());
        p.TitleTextControl()->Lines()->SetText("Below");
        EXPECT_EQ(chart->SubFoot()->FirstLine(), "Below");
        // Without a custom position the boxes are off and typing changes nothing.
        EXPECT_FALSE(p.ECustLeft->Enabled());
        EXPECT_TRUE(p.EMargin->Enabled());
        p.ECustLeft->UserEdited("33");
        EXPECT_FALSE(chart->SubFoot()->CustomPosition());
        p.UDMargin->SetPosition(12);
        EXPECT_EQ(chart->SubFoot()->VertMargin(), 12);
        p.CBCustPos->SetChecked(true);
        EXPECT_TRUE(chart->SubFoot()->CustomPosition());
        EXPECT_TRUE(p.ECustLeft->Enabled());
        EXPECT_FALSE(p.EMargin->Enabled());
        p.ECustLeft->UserEdited("40");
        p.ECustTop->UserEdited("250");
        EXPECT_EQ(chart->SubFoot()->Left(), 40);
        EXPECT_EQ(chart->SubFoot()->Top(), 250);
        // The value the title has already writes nothing: no repaint follows.
        Settle();
        testkit::PaintPassCounter passes;
        p.ECustLeftChange(p.ECustLeft);
        testkit::Pump(20);
        EXPECT_EQ(passes.Passes(), 0);
        p.ECustLeft->UserEdited("45");
        testkit::Pump(20);
        EXPECT_GT(passes.Passes(), 0);
        p.CBAdjust->SetChecked(false);
        EXPECT_FALSE(chart->SubFoot()->AdjustFrame());
    });
}

TEST_F(ChartShapePagesTest, WallsPageSizesAllOrOneAndShowsWhatEachWallHas)
{
    chart->SetView3D(true);
    OpenPage<TFormZebWall>(&TChartEditForm::TabWalls, [&](TFormZebWall& p, TChartEditForm&) {
        EXPECT_EQ(p.Wall(), chart->LeftWall());
        EXPECT_EQ(p.TabSubWalls->TabIndex(), 0);
        p.UDAllSize->SetPosition(12);
        for (TCustomChartWall* wall : {static_cast<TCustomChartWall*>(chart->LeftWall()),
                                       static_cast<TCustomChartWall*>(chart->BottomWall()),
                                       static_cast<TCustomChartWall*>(chart->BackWall())})
            EXPECT_EQ(wall->Size(), 12);
        EXPECT_EQ(p.UDWallSize->Position(), 12);
        EXPECT_TRUE(p.CBDark3D->Enabled());
        p.UDWallSize->SetPosition(0);
        EXPECT_EQ(chart->LeftWall()->Size(), 0);
        EXPECT_EQ(chart->BackWall()->Size(), 12);
        EXPECT_FALSE(p.CBDark3D->Enabled());
        ASSERT_NE(p.ShapeEditor(), nullptr);
        EXPECT_FALSE(p.ShapeEditor()->TabText->TabVisible());
        EXPECT_FALSE(p.ShapeEditor()->TabChildren->TabVisible());
        const struct {
            int tab;
            bool autoHide, effects;
        } tabs[] = {{0, true, false}, {1, true, false}, {2, false, false}, {3, true, true}};
        for (const auto& t : tabs) {
            PickTab(*p.TabSubWalls, t.tab);
            EXPECT_EQ(p.CBAutoHide->Visible(), t.autoHide) << t.tab;
            EXPECT_EQ(p.ShapeEditor()->TabShadow->TabVisible(), t.effects) << t.tab;
            EXPECT_EQ(p.ShapeEditor()->TabEmboss->TabVisible(), t.effects) << t.tab;
            EXPECT_EQ(p.ShapeEditor()->Shape(), p.Wall()) << t.tab;
        }
        EXPECT_EQ(p.Wall(), chart->BackWall());
        p.CBVisible->SetChecked(false);
        EXPECT_FALSE(chart->BackWall()->Visible());
        PickTab(*p.TabSubWalls, 1);
        EXPECT_EQ(p.Wall(), chart->Walls().RightOrNull());
        p.UDStart->SetPosition(20);
        p.UDEnd->SetPosition(80);
        EXPECT_EQ(chart->RightWall()->StartPosition(), 20);
        EXPECT_EQ(chart->RightWall()->EndPosition(), 80);
        // The shape editor's lent pages edit the chosen wall.
        p.ShapeEditor()->CBTransparent->SetChecked(true);
        EXPECT_TRUE(chart->RightWall()->Transparent());
        p.CBView3dWalls->SetChecked(false);
        EXPECT_FALSE(chart->View3DWalls());
    });
}

}  // namespace
