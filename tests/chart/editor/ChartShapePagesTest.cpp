// The chart editor's Titles, Legend and Walls tabs, driven inside the real dialog on a live chart:
// titles made on demand and placed, walls sized one or all at once, the legend placed, checked and
// given custom items; and the chart written after a round of edits reads back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/SymbolEditor.h"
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
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/ShownWindow.h"

namespace {

// Each test gets a fresh form holding a chart, one line series and an editor component, while the
// chart units are started once for the whole suite. A test queues a callback for the next modal
// dialog and then opens the editor, so its edits run inside the open dialog and its checks read
// the live chart. OpenPage does this for a single tab, and the round-trip test does it by hand
// because it needs three tabs in one session. The callbacks close the editor with mrCancel, yet
// the edits stay on the chart, and the checks made after closing rely on that.
class ChartShapePagesTest : public ::testing::Test {
public:
    // The units are started once for all the tests and stopped in the reverse order, so the file
    // unit, started last, goes first.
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
    // The form is passed as owner to the chart, the series and the editor, so nothing here is
    // deleted by hand. The series gets the values 0, 3, 6, 9 and 12.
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
        // The handler is replaced for the whole process, so the earlier one is kept for TearDown
        // to put back. A plain dialog raised during a test is answered at once and does not wait
        // for a user.
        previous = SetDialogHandler([](const TDialogRequest&) { return 6; });  // Yes
    }
    // Resetting the form destroys the chart, series and editor with it, so the raw pointers must
    // not be used after this.
    void TearDown() override
    {
        SetDialogHandler(previous);
        form.reset();
    }

    // Opens the editor on tab (one of the chart sub-tabs) and hands its page, as a P, to action.
    template <class P>
    void OpenPage(TTabSheet* TChartEditForm::*tab, const std::function<void(P&, TChartEditForm&)>& action)
    {
        // The callback has to be queued before OpenEditorDialog is called, because that call runs
        // the dialog. Capturing by reference is sound since the locals and action outlive that
        // call.
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.SubPage->SetActivePage(d.*tab);
            // The change handler is called explicitly after the page is set, and the page control
            // is looked for only afterwards.
            d.SubPageChange(d.SubPage);
            TTabSheet* sheet = d.*tab;
            P* page = nullptr;
            // The search stops at the first control on the sheet that is a P. If there is none,
            // the test is marked failed and action is skipped, but the dialog still closes. EXPECT
            // is used because ASSERT returns without a value, which a lambda returning a result
            // does not allow.
            for (int i = 0; i < sheet->ControlCount() && !page; ++i) page = dynamic_cast<P*>(sheet->Controls(i));
            EXPECT_NE(page, nullptr);
            if (page) action(*page, d);
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    // Selects a page and then runs its change handler directly, as a user's click would. A page
    // control without a handler is only switched.
    static void Pick(TPageControl& pages, TTabSheet* page)
    {
        pages.SetActivePage(page);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }
    static void PickTab(TTabControl& tabs, int index)
    {
        tabs.SetTabIndex(index);
        if (tabs.OnChange()) tabs.OnChange()(&tabs);
    }

    // Members are destroyed in reverse order, so being declared first keeps the registry alive
    // until after the form and everything it owns.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    // The form owns the chart and the editor; these two are only borrowed pointers.
    TChart* chart = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previous;
};

// The first two names come from the shapes themselves and the other three are literals. Each must
// resolve to the very same class object as the form's StaticClass, since addresses are compared.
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
                 {"TFormZebWall", &TFormZebWall::StaticClass()},
                 {"TFormZebLegend", &TFormZebLegend::StaticClass()}};
    for (const auto& c : cases) EXPECT_EQ(FindControlGroupClass(c.name), c.cls) << c.name;
}

TEST_F(ChartShapePagesTest, TitlesPageMakesSubFootOnDemandAndPlacesTitles)
{
    chart->Title()->SetFromString("Tilt");
    form->Show();  // the chart repaints what changes
    // A translation of the page leaves the title's own text alone.
    std::vector<TControl*> untranslated;
    // The hook is global and the replacement captures a local vector, so the old one must be back
    // before this test returns. A failed ASSERT inside the callback leaves only that lambda, so
    // the restoring line at the end is still reached.
    const TControlTranslationHook previousHook = ControlTranslationHook;
    ControlTranslationHook = [&](TControl& control, std::initializer_list<TControl*> except) {
        if (dynamic_cast<TFormZebTitle*>(&control)) untranslated.assign(except.begin(), except.end());
    };
    OpenPage<TFormZebTitle>(&TChartEditForm::TabTitle, [&](TFormZebTitle& p, TChartEditForm&) {
        EXPECT_EQ(p.Title(), chart->Title());
        EXPECT_EQ(p.CBTitles->ItemIndex(), 0);
        EXPECT_EQ(p.PageControlTitle->ActivePage(), p.TextEditor()->TabText);
        EXPECT_EQ(p.TitleTextControl()->Lines()->Strings(0), "Tilt");
        EXPECT_NE(std::find(untranslated.begin(), untranslated.end(), p.TitleTextControl()), untranslated.end());
        // Text typed into the lent memo reaches the title.
        p.TitleTextControl()->Lines()->SetText("Tilt X");
        EXPECT_EQ(chart->Title()->FirstLine(), "Tilt X");
        // The title must be missing beforehand, or finding it after the selection would prove
        // nothing. The two numberings differ: entry 2 of the combo box is the title at index 3,
        // the sub-foot.
        ASSERT_EQ(chart->TitleAt(3), nullptr);
        p.CBTitles->UserSelected(2);
        ASSERT_NE(chart->TitleAt(3), nullptr);
        EXPECT_EQ(p.Title(), chart->SubFoot());
        p.TitleTextControl()->Lines()->SetText("Below");
        EXPECT_EQ(chart->SubFoot()->FirstLine(), "Below");
        // Without a custom position the boxes are off and typing changes nothing.
        EXPECT_FALSE(p.ECustLeft->Enabled());
        EXPECT_TRUE(p.EMargin->Enabled());
        // The edit arrives while the box is disabled, so it must not switch the title to a custom
        // position.
        p.ECustLeft->UserEdited("33");
        EXPECT_FALSE(chart->SubFoot()->CustomPosition());
        p.UDMargin->SetPosition(12);
        EXPECT_EQ(chart->SubFoot()->VertMargin(), 12);
        // Turning the custom position on swaps the boxes in use: left and top become editable and
        // the margin is disabled.
        p.CBCustPos->SetChecked(true);
        EXPECT_TRUE(chart->SubFoot()->CustomPosition());
        EXPECT_TRUE(p.ECustLeft->Enabled());
        EXPECT_FALSE(p.EMargin->Enabled());
        p.ECustLeft->UserEdited("40");
        p.ECustTop->UserEdited("250");
        EXPECT_EQ(chart->SubFoot()->Left(), 40);
        EXPECT_EQ(chart->SubFoot()->Top(), 250);
        // The value the title has already writes nothing: no repaint follows.
        testsupport::PumpUntilPaintsSettle();
        testkit::PaintPassCounter passes;
        // The box holds 40 and the title's left is already 40, so running the handler must cause
        // no paint. The edit to 45 that follows shows that the counter does notice a real change.
        p.ECustLeftChange(p.ECustLeft);
        testkit::Pump(20);
        EXPECT_EQ(passes.Passes(), 0);
        p.ECustLeft->UserEdited("45");
        testkit::Pump(20);
        EXPECT_GT(passes.Passes(), 0);
        p.CBAdjust->SetChecked(false);
        EXPECT_FALSE(chart->SubFoot()->AdjustFrame());
    });
    ControlTranslationHook = previousHook;
}

TEST_F(ChartShapePagesTest, WallsPageSizesAllOrOneAndShowsWhatEachWallHas)
{
    chart->SetView3D(true);
    OpenPage<TFormZebWall>(&TChartEditForm::TabWalls, [&](TFormZebWall& p, TChartEditForm&) {
        EXPECT_EQ(p.Wall(), chart->LeftWall());
        EXPECT_EQ(p.TabSubWalls->TabIndex(), 0);
        // The common size reaches the left, bottom and back walls, and the box for the single wall
        // follows it to 12.
        p.UDAllSize->SetPosition(12);
        for (TCustomChartWall* wall : {static_cast<TCustomChartWall*>(chart->LeftWall()),
                                       static_cast<TCustomChartWall*>(chart->BottomWall()),
                                       static_cast<TCustomChartWall*>(chart->BackWall())})
            EXPECT_EQ(wall->Size(), 12);
        EXPECT_EQ(p.UDWallSize->Position(), 12);
        EXPECT_TRUE(p.CBDark3D->Enabled());
        // Only the chosen left wall drops to 0 while the back wall keeps 12. A wall of size 0 also
        // disables the dark 3D box.
        p.UDWallSize->SetPosition(0);
        EXPECT_EQ(chart->LeftWall()->Size(), 0);
        EXPECT_EQ(chart->BackWall()->Size(), 12);
        EXPECT_FALSE(p.CBDark3D->Enabled());
        ASSERT_NE(p.ShapeEditor(), nullptr);
        EXPECT_FALSE(p.ShapeEditor()->TabText->TabVisible());
        EXPECT_FALSE(p.ShapeEditor()->TabChildren->TabVisible());
        // What the page offers for each tab: auto-hide is shown everywhere but on tab 2, and the
        // shadow and emboss pages only on tab 3, the back wall.
        const struct {
            int tab;
            bool autoHide, effects;
        } tabs[] = {{0, true, false}, {1, true, false}, {2, false, false}, {3, true, true}};
        for (const auto& t : tabs) {
            PickTab(*p.TabSubWalls, t.tab);
            EXPECT_EQ(p.CBAutoHide->Visible(), t.autoHide) << t.tab;
            EXPECT_EQ(p.ShapeEditor()->TabShadow->TabVisible(), t.effects) << t.tab;
            EXPECT_EQ(p.ShapeEditor()->TabEmboss->TabVisible(), t.effects) << t.tab;
            // The one shape editor must move on to the newly chosen wall, or its pages would edit
            // the previous one.
            EXPECT_EQ(p.ShapeEditor()->Shape(), p.Wall()) << t.tab;
        }
        // The loop ended on tab 3, so the visibility change below applies to the back wall.
        EXPECT_EQ(p.Wall(), chart->BackWall());
        p.CBVisible->SetChecked(false);
        EXPECT_FALSE(chart->BackWall()->Visible());
        PickTab(*p.TabSubWalls, 1);
        EXPECT_EQ(p.Wall(), chart->Walls().RightOrNull());
        p.UDStart->SetPosition(20);
        p.UDEnd->SetPosition(80);
        EXPECT_EQ(chart->RightWall()->StartPosition(), 20);
        EXPECT_EQ(chart->RightWall()->EndPosition(), 80);
        // The shape editor's lent pages edit the chosen wall, and both tabs show its visibility.
        Pick(*p.PageControl1, p.ShapeEditor()->TabFormat);
        p.ShapeEditor()->CBTransparent->SetChecked(true);
        EXPECT_TRUE(chart->RightWall()->Transparent());
        // Setting the opposite of the current value makes this a real change whatever the wall
        // started with. The other tab's box is compared only after switching to that tab.
        p.ShapeEditor()->CBVisible->SetChecked(!chart->RightWall()->Visible());
        Pick(*p.PageControl1, p.TabWall);
        EXPECT_EQ(p.CBVisible->Checked(), chart->RightWall()->Visible());
        p.CBVisible->SetChecked(!chart->RightWall()->Visible());
        Pick(*p.PageControl1, p.ShapeEditor()->TabFormat);
        EXPECT_EQ(p.ShapeEditor()->CBVisible->Checked(), chart->RightWall()->Visible());
        p.CBView3dWalls->SetChecked(false);
        EXPECT_FALSE(chart->View3DWalls());
    });
}

TEST_F(ChartShapePagesTest, LegendPagePlacesTheLegendByHandOrByItsSide)
{
    TChartLegend& legend = *chart->Legend();
    OpenPage<TFormZebLegend>(&TChartEditForm::TabLegend, [&](TFormZebLegend& p, TChartEditForm&) {
        EXPECT_EQ(p.Legend(), &legend);
        Pick(*p.PageControl1, p.TabPosition);
        // The legend must start out resizing the chart, or the check that a custom position turns
        // this off would pass without any change.
        ASSERT_TRUE(legend.ResizeChart());
        EXPECT_FALSE(p.ECustLeft->Enabled());
        p.CBCustPos->SetChecked(true);
        EXPECT_TRUE(legend.CustomPosition());
        EXPECT_FALSE(legend.ResizeChart());
        EXPECT_FALSE(p.CBResizeChart->Checked());
        EXPECT_TRUE(p.ECustLeft->Enabled());
        EXPECT_FALSE(p.SEMargin->Enabled());
        p.ECustLeft->UserEdited("120");
        EXPECT_EQ(legend.Left(), 120);
        p.CBPosPercent->SetChecked(true);
        EXPECT_EQ(legend.PositionUnits(), muPercent);
        // With percent units chosen, the same box writes the legend's percentage, so 30 is read
        // from TopPercent.
        p.ECustTop->UserEdited("30");
        EXPECT_EQ(legend.TopPercent(), 30);
        p.CBCustPos->SetChecked(false);
        EXPECT_TRUE(p.SEMargin->Enabled());
        // The margin box edits the margin across the legend's side.
        const struct {
            // The button index equals the alignment value. Button 2 sends 7 to the vertical margin
            // and leaves the horizontal one at 0; button 0 then sends 9 to the horizontal margin
            // and the vertical one keeps its 7.
            int button;
            int vert, horiz;
        } sides[] = {{2, 7, 0}, {0, 7, 9}};
        for (const auto& side : sides) {
            testkit::Click(*p.RGPosition->Buttons(side.button));
            EXPECT_EQ(legend.Alignment(), side.button) << side.button;
            p.UDMargin->SetPosition(side.button == 2 ? 7 : 9);
            EXPECT_EQ(legend.VertMargin(), side.vert) << side.button;
            EXPECT_EQ(legend.HorizMargin(), side.horiz) << side.button;
        }
        EXPECT_EQ(p.UDMargin->Position(), 9);
        // Button 3 uses the vertical margin as button 2 does, so the box goes back from 9 to the 7
        // stored earlier.
        testkit::Click(*p.RGPosition->Buttons(3));
        EXPECT_EQ(p.UDMargin->Position(), 7);
    });
}

TEST_F(ChartShapePagesTest, LegendPageCheckBoxesStyleAndSymbol)
{
    TChartLegend& legend = *chart->Legend();
    OpenPage<TFormZebLegend>(&TChartEditForm::TabLegend, [&](TFormZebLegend& p, TChartEditForm&) {
        EXPECT_EQ(p.CBCheckBoxes->ItemIndex(), 0);
        p.CBCheckBoxes->UserSelected(2);
        EXPECT_TRUE(legend.CheckBoxes());
        EXPECT_EQ(legend.CheckBoxesStyle(), cbsRadio);
        // Entry 0 switches the check boxes off but leaves the radio style stored, so style and
        // visibility are separate values.
        p.CBCheckBoxes->UserSelected(0);
        EXPECT_FALSE(legend.CheckBoxes());
        EXPECT_EQ(legend.CheckBoxesStyle(), cbsRadio);
        // The enum value is used directly as the combo box index, so the entries must stay in the
        // order of the enum.
        p.CBLegStyle->UserSelected(ltsXAndValueAndText);
        EXPECT_EQ(legend.TextStyle(), ltsXAndValueAndText);
        p.TBTransp->UserMoved(40);
        EXPECT_EQ(legend.GlobalTransparency(), 40);
        Pick(*p.PageControl1, p.TabSymbols);
        TSymbolEditor* symbols = p.SymbolEditor();
        ASSERT_NE(symbols, nullptr);
        symbols->UDColWi->SetPosition(35);
        symbols->CBColWUnits->UserSelected(lcsPixels);
        EXPECT_EQ(legend.Symbol()->Width(), 35);
        EXPECT_EQ(legend.Symbol()->WidthUnits(), lcsPixels);
        // The shadow editor is looked for only after its tab has been picked.
        Pick(*symbols->PageControl1, symbols->TabShadow);
        EXPECT_NE(symbols->ShadowEditor, nullptr);
        Pick(*p.PageControl1, p.TabFormat);
        ASSERT_NE(p.ShapeEditor(), nullptr);
        EXPECT_EQ(p.ShapeEditor()->Shape(), &legend);
        Pick(*p.PageControl1, p.TabTitle);
        ASSERT_NE(p.TitleEditor(), nullptr);
        EXPECT_EQ(p.TitleEditor()->Shape(), legend.TitleOrNull());
    });
}

TEST_F(ChartShapePagesTest, LegendItemsGrowByTheLastStepAndKeepTheirStoredAlignment)
{
    TLegendItems& items = chart->Legend()->Items();
    for (int top : {10, 30}) {
        // Asking for the item at index Count adds it: the first round makes item 0 and the second
        // item 1. Find is used further down to read items by index.
        TLegendItem* item = items.ItemAt(items.Count());
        // The value is 14, an alignment of 6 combined with the flag 8. The page shows it as
        // Center, so the flag must not disturb the choice of the entry.
        item->SetAlign(6 | 8);
        item->SetLeft(20);
        item->SetTop(top);
        item->SetText("Item " + IntToStr(top));
    }
    OpenPage<TFormZebLegend>(&TChartEditForm::TabLegend, [&](TFormZebLegend& p, TChartEditForm&) {
        Pick(*p.PageControl1, p.TabItems);
        EXPECT_TRUE(p.CBCustom->Checked());
        EXPECT_TRUE(p.CBCustPosition->Checked());
        ASSERT_EQ(p.LBItems->Count(), 2);
        // A list entry is the item's index, a space and its text.
        EXPECT_EQ(p.LBItems->Items()->Strings(1), "1 Item 30");
        EXPECT_EQ(p.LBItems->ItemIndex(), 0);
        EXPECT_EQ(p.CBItemAlign->Text(), "Center");
        EXPECT_EQ(p.EItemText->Text(), "Item 10");
        testkit::Click(*p.SBAddItem);
        ASSERT_EQ(items.Count(), 3);
        const TLegendItem& added = *items.Find(2);
        // The new item repeats the step between the last two: 30 - 10 = 20, so its top is 30 + 20
        // = 50. Left and alignment match those of the items before it.
        EXPECT_EQ(added.Top(), 50);
        EXPECT_EQ(added.Left(), 20);
        EXPECT_EQ(added.Align(), 14);
        EXPECT_EQ(p.LBItems->ItemIndex(), 2);
        // Right keeps the flag of text drawn from its bottom.
        p.CBItemAlign->UserSelected(2);
        // Selecting entry 2 replaces the 6 with 2 and keeps the 8, so the stored value goes from
        // 14 to 10.
        EXPECT_EQ(added.Align(), 2 | 8);
        p.EItemText->UserEdited("Third");
        EXPECT_EQ(added.Text(), "Third");
        EXPECT_EQ(p.LBItems->Items()->Strings(2), "2 Third");
        // The box is checked and disabled while the item has no font of its own. It becomes usable
        // once there is a font to drop.
        EXPECT_TRUE(p.CBDefItemFont->Checked());
        EXPECT_FALSE(p.CBDefItemFont->Enabled());
        // A cancelled font leaves the item without one; a confirmed one is the item's own.
        for (int answer : {mrCancel, mrOk}) {
            // The answer for the font dialog is queued before the click that opens it, inside the
            // editor dialog that is still running. Cancel comes first because the item must still
            // be without a font at that point.
            OnNextModal<TZebFontEditor> font([answer](TZebFontEditor&) { return answer; });
            testkit::Click(*p.Button2);
            EXPECT_EQ(added.HasFont(), answer == mrOk);
            EXPECT_EQ(p.CBDefItemFont->Checked(), answer != mrOk);
            EXPECT_EQ(p.CBDefItemFont->Enabled(), answer == mrOk);
        }
        // Checking the box drops the item's own font, which disables the box again.
        p.CBDefItemFont->SetChecked(true);
        EXPECT_FALSE(added.HasFont());
        EXPECT_FALSE(p.CBDefItemFont->Enabled());
        p.LBItems->SetItemIndex(0);
        // The click handler is called explicitly after the index is set, so that the page takes
        // item 0 as its current one before the delete.
        p.LBItemsClick(p.LBItems);
        testkit::Click(*p.SBDeleteItem);
        ASSERT_EQ(items.Count(), 2);
        // The remaining items move down by one: the former item 1 is now item 0, and the selection
        // stays at index 0.
        EXPECT_EQ(items.Find(0)->Text(), "Item 30");
        EXPECT_EQ(p.LBItems->ItemIndex(), 0);
        p.CBCustPosition->SetChecked(false);
        EXPECT_FALSE(items.UseCustomPositions());
        EXPECT_FALSE(p.EItemX->Enabled());
    });
}

TEST_F(ChartShapePagesTest, LegendColumnWidthsAreGivenPerColumnAndText)
{
    TChartLegend& legend = *chart->Legend();
    OpenPage<TFormZebLegend>(&TChartEditForm::TabLegend, [&](TFormZebLegend& p, TChartEditForm&) {
        Pick(*p.PageControl1, p.TabColumns);
        EXPECT_FALSE(p.CBCusWid->Checked());
        EXPECT_FALSE(p.EItem0->Enabled());
        // Which width boxes a text style offers, with custom widths on.
        p.CBCusWid->SetChecked(true);
        EXPECT_FALSE(legend.ColumnWidthAuto());
        // The first box is enabled for all the listed styles, so only the second and third are in
        // the table. They follow the parts of the text: one part needs one box, and X, value and
        // text together need three.
        const struct {
            TLegendTextStyle style;
            bool second, third;
        } styles[] = {{ltsPlain, false, false},
                      {ltsValue, false, false},
                      {ltsLeftValue, true, false},
                      {ltsXAndText, true, false},
                      {ltsXAndValueAndText, true, true}};
        for (const auto& s : styles) {
            p.CBLegStyle->UserSelected(s.style);
            EXPECT_TRUE(p.EItem0->Enabled()) << s.style;
            EXPECT_EQ(p.EItem1->Enabled(), s.second) << s.style;
            EXPECT_EQ(p.EItem2->Enabled(), s.third) << s.style;
        }
        // The loop ended on the three-part style, so the third box is enabled and can take a
        // width.
        p.UDItem0->SetPosition(60);
        p.UDItem2->SetPosition(15);
        EXPECT_EQ(legend.ColumnWidthRecord(0)[0], 60);
        EXPECT_EQ(legend.ColumnWidthRecord(0)[2], 15);
        p.CBCusWid->SetChecked(false);
        EXPECT_TRUE(legend.ColumnWidthAuto());
        EXPECT_FALSE(p.EItem2->Enabled());
    });
    // The layout takes the given widths.
    legend.SetColumnWidthAuto(false);
    TBitmap picture;
    // The chart is drawn first because the widths read below are those the layout used.
    testkit::RenderToBitmap(*chart, picture);
    // Column 0 is read next, so the test stops here if the layout made no column.
    ASSERT_GE(legend.Columns(), 1);
    EXPECT_EQ(legend.ColumnTextWidths(0)[0], 60);
    EXPECT_EQ(legend.ColumnTextWidths(0)[2], 15);
}

TEST_F(ChartShapePagesTest, TheChartWrittenAfterARoundOfEditsReadsBackTheSame)
{
    chart->SetView3D(true);
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        // All three tabs are visited first so that each sheet holds its page as control 0. The
        // reference casts below throw if that control is of another type.
        for (TTabSheet* tab : {d.TabTitle, d.TabLegend, d.TabWalls}) {
            d.SubPage->SetActivePage(tab);
            d.SubPageChange(d.SubPage);
        }
        auto& titles = dynamic_cast<TFormZebTitle&>(*d.TabTitle->Controls(0));
        // A text of two lines also checks that a line break survives being written and read.
        titles.TitleTextControl()->Lines()->SetText("Tilt\r\nDegrees");
        // Entry 1 is the subtitle, so the custom left of 25 is checked on SubTitle after the
        // reload.
        titles.CBTitles->UserSelected(1);
        titles.TitleTextControl()->Lines()->SetText("Below the title");
        titles.CBCustPos->SetChecked(true);
        titles.ECustLeft->UserEdited("25");
        Pick(*titles.PageControlTitle, titles.TextEditor()->TabFormat);
        titles.TextEditor()->FormatEditor()->CBRound->SetChecked(true);
        titles.TextEditor()->FormatEditor()->CBLeftTop->UserSelected(1);
        auto& legend = dynamic_cast<TFormZebLegend&>(*d.TabLegend->Controls(0));
        legend.CBCheckBoxes->UserSelected(2);
        Pick(*legend.PageControl1, legend.TabPosition);
        legend.CBCustPos->SetChecked(true);
        legend.ECustLeft->UserEdited("300");
        Pick(*legend.PageControl1, legend.TabSymbols);
        legend.SymbolEditor()->CBSquared->SetChecked(false);
        auto& walls = dynamic_cast<TFormZebWall&>(*d.TabWalls->Controls(0));
        // The common size is set before the back wall is chosen and hidden; the reloaded chart is
        // checked for both.
        walls.UDAllSize->SetPosition(6);
        PickTab(*walls.TabSubWalls, 3);
        walls.CBVisible->SetChecked(false);
        return mrCancel;
    });
    editor->OpenEditorDialog();
    TStringStream written;
    WriteChartStream(chart, written, true, true);
    const String first = written.DataString();
    TOwnedPtr<TForm> other(new TForm(nullptr));
    auto* fresh = new TChart(other.get());
    // The fresh chart takes the original's name, so a name in the text cannot make the two texts
    // differ.
    fresh->SetName("Chart1");
    TStringStream read(first);
    ReadChartStream(fresh, read, true);
    TStringStream again;
    WriteChartStream(fresh, again, true, true);
    EXPECT_EQ(first, again.DataString());
    // Equal texts alone would not reveal a setting left out of both. These strings show that the
    // edits were written, and the checks below that the fresh chart received them.
    for (const char* expected : {"CheckBoxesStyle = cbsRadio", "Squared = False", "Degrees", "Below the title"})
        EXPECT_NE(first.find(expected), String::npos) << expected;
    EXPECT_FALSE(fresh->BackWall()->Visible());
    EXPECT_EQ(fresh->LeftWall()->Size(), 6);
    EXPECT_TRUE(fresh->Legend()->CheckBoxes());
    EXPECT_EQ(fresh->SubTitle()->Left(), 25);
}

}  // namespace
