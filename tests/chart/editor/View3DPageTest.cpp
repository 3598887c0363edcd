// The editor's 3D tab on a live chart: enabling by canvas kind and first series, offset bars that
// widen for far offsets, the Render list swapping the chart's canvas and embedding the canvas's own
// options page, and that options page on a settings component, a bare canvas or a foreign tag.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <functional>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/GdiPlusSettings.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/View3DPage.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// The tests prepare a chart, open the 3D tab on it and check both directions: what the controls
// show on opening, and what the chart holds after a control is used.
class View3DPageTest : public ChartTabTest {
protected:
    template <class S>
    void AddSeries()
    {
        // The form owns the series, and the values are 1, 4, 7, 10 and 13.
        auto* series = new S(form.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i) series->AppendValue(i * 3 + 1);
    }
    void UseGdiCanvas() { chart->ReplaceCanvas(new TZebCanvas3D); }
    void Open3D(const std::function<void(TFormZeb3D&)>& action) { OpenTab(&TChartEditForm::Tab3D, action); }
    // Rows are found by their text, so the tests do not depend on the order in which the canvases
    // are listed; -1 means that the text is not there.
    static int RowOf(TListBox& list, const String& text)
    {
        for (int i = 0; i < list.Items()->Count(); ++i)
            if (list.Items()->Strings(i) == text) return i;
        return -1;
    }
};

TEST_F(View3DPageTest, EnablingFollowsCanvasKindFirstSeriesAndOrthogonal)
{
    UseGdiCanvas();
    AddSeries<TPieSeries>();
    chart->SetView3D(true);
    Open3D([&](TFormZeb3D& page) {
        EXPECT_TRUE(page.CBView3d->Checked());
        EXPECT_FALSE(page.CBOrthogonal->Enabled()) << "a pie first on a flat canvas can't be orthogonal";
        EXPECT_FALSE(page.EOrthoAngle->Enabled());
    });
    // With the pie inactive, the line added next is the first active series, so the orthogonal box
    // can be enabled on the same flat canvas.
    chart->SeriesList().GetSeriesAt(0)->SetActive(false);
    AddSeries<TLineSeries>();
    chart->View3DOptions()->SetOrthogonal(true);
    Open3D([&](TFormZeb3D& page) {
        EXPECT_TRUE(page.CBOrthogonal->Enabled());
        // An orthogonal view leaves elevation and rotation without use, so their bars are disabled
        // until the box is unticked below.
        EXPECT_FALSE(page.SBElevation->Enabled());
        EXPECT_FALSE(page.SBRotation->Enabled());
        page.CBOrthogonal->SetChecked(false);  // the user unticks it
        EXPECT_FALSE(chart->View3DOptions()->Orthogonal());
        EXPECT_TRUE(page.SBElevation->Enabled());
        EXPECT_TRUE(page.SBRotation->Enabled());
        // Turning 3D off disables the controls that depend on it, although the orthogonal box was
        // usable a moment ago.
        page.CBView3d->SetChecked(false);
        EXPECT_FALSE(chart->View3D());
        EXPECT_FALSE(page.CBOrthogonal->Enabled());
        EXPECT_FALSE(page.TB3D->Enabled());
    });
}

TEST_F(View3DPageTest, OptionsWriteTheChartAndFarOffsetsWidenTheirBars)
{
    AddSeries<TLineSeries>();
    // The limits fit one and a half times the offset's size, with 1500 as the least and 32767 as
    // the most. So 500 stays at 1500, 2000 and -2000 both give 3000, and 30000 would give 45000
    // but is cut to 32767.
    const struct {
        int offset, limit;
    } cases[] = {{500, 1500}, {2000, 3000}, {-2000, 3000}, {30000, 32767}};
    for (const auto& c : cases) {
        chart->View3DOptions()->SetHorizOffset(c.offset);
        chart->View3DOptions()->SetVertOffset(c.offset);
        // The tab is opened again for each offset, because the check is about the range the bars
        // take when they load. The range must be wide enough first, or the position would be
        // clipped.
        Open3D([&](TFormZeb3D& page) {
            for (TTrackBar* bar : {page.SBHOffset, page.SBVOffset}) {
                EXPECT_EQ(bar->Max(), c.limit) << c.offset;
                EXPECT_EQ(bar->Min(), -c.limit) << c.offset;
                EXPECT_EQ(bar->Position(), c.offset);
            }
            EXPECT_EQ(page.LHOffset->Caption(), IntToStr(c.offset));
        });
    }
    Open3D([&](TFormZeb3D& page) {
        // UserMoved stands for a drag by the user, so the new position has to reach both the
        // chart's option and the label.
        page.SBZoom->UserMoved(150);
        EXPECT_EQ(chart->View3DOptions()->Zoom(), 150);
        EXPECT_EQ(page.LZoom->Caption(), "150%");
        page.SBPerspec->UserMoved(40);
        EXPECT_EQ(chart->View3DOptions()->Perspective(), 40);
    });
}

TEST_F(View3DPageTest, ViewsGalleryMirrorsTheChartAndAppliesAChosenView)
{
    AddSeries<TLineSeries>();
    chart->SetView3D(true);
    // A rotation other than 0 is set beforehand, so that the 0 expected after choosing "Top" shows
    // a real change.
    chart->View3DOptions()->SetRotation(20);
    Open3D([&](TFormZeb3D& page) {
        // The gallery is read only after its tab has been picked, and the two assertions stop the
        // test before a missing gallery or a missing chart is used.
        Pick(*page.PageControl1, page.TabViews);
        ASSERT_NE(page.Views(), nullptr);
        ASSERT_EQ(page.Views()->Charts().Count(), 9);
        EXPECT_EQ(page.Views()->SelectedChart(), page.Views()->GetChart(0)) << "\"Default\" mirrors the chart";
        TGalleryChart* top = page.Views()->GetChart(7);
        EXPECT_EQ(top->Title()->Lines()->Strings(0), "Top");
        // Selecting a gallery chart applies its view to the edited chart at once: rotation goes
        // from 20 to 0 and elevation becomes 270.
        page.Views()->SetSelectedChart(top);
        EXPECT_TRUE(chart->View3D());
        EXPECT_EQ(chart->View3DOptions()->Rotation(), 0);
        EXPECT_EQ(chart->View3DOptions()->Elevation(), 270);
    });
}

TEST_F(View3DPageTest, RenderListSwapsTheCanvasAndEmbedsItsOptionsPage)
{
    AddSeries<TLineSeries>();
    // The canvas is set explicitly, so that the list opens on the "GDI" row whatever canvas the
    // chart started with.
    UseGdiCanvas();
    Open3D([&](TFormZeb3D& page) {
        Pick(*page.PageControl1, page.TabRender);
        TListBox& list = *page.LBRender;
        ASSERT_EQ(list.ItemIndex(), RowOf(list, "GDI"));
        EXPECT_TRUE(page.PanelGDI->Visible());
        EXPECT_EQ(page.CanvasEditor(), nullptr);
        // The installed canvas chosen again stays.
        TCanvas3D* before = chart->Canvas3D();
        page.LBRenderClick(&list);
        EXPECT_EQ(chart->Canvas3D(), before);

        // Setting the row does the choosing and the click handler called next does the swap; the
        // handler reads the row, so the order matters.
        list.SetItemIndex(RowOf(list, "GDI+"));
        page.LBRenderClick(&list);
        ASSERT_NE(dynamic_cast<TGDIPlusCanvas*>(chart->Canvas3D()), nullptr);
        EXPECT_FALSE(page.PanelGDI->Visible());
        ASSERT_NE(page.CanvasEditor(), nullptr);
        EXPECT_EQ(page.CanvasEditor()->Caption(), "GDI+ Editor");
        auto* gdiPlus = dynamic_cast<TGDIPlusEditor*>(page.CanvasEditor());
        ASSERT_NE(gdiPlus, nullptr);
        // The embedded page must edit the very canvas now installed in the chart; the text quality
        // written through it is read back from the chart below.
        EXPECT_EQ(gdiPlus->EditedCanvas(), chart->Canvas3D());
        gdiPlus->CBTextQuality->SetItemIndex(gpfBest);
        gdiPlus->CBTextQualityChange(gdiPlus->CBTextQuality);
        // The plain cast relies on the type check made right after the swap. The combo's row
        // number is also the quality value, so both are compared with the same constant.
        EXPECT_EQ(static_cast<TGDIPlusCanvas*>(chart->Canvas3D())->GetAntiAliasText(), gpfBest);
    });
    // The check is made after the editor is done, so the new canvas stays in the chart when the
    // tab is gone.
    EXPECT_EQ(chart->CanvasClassName(), "TGDIPlusCanvas");
}

// ---- the antialiased canvas's options page ----

class GDIPlusEditorTest : public View3DPageTest {
protected:
    // Shows an options page with tag, as a host embeds it, and hands it to action.
    void Show(TObject* tag, const std::function<void(TGDIPlusEditor&)>& action)
    {
        // The host owns the page and both go when this method returns, so the action must not keep
        // the page. The tagged object stays with the caller.
        TOwnedPtr<TForm> host(new TForm(nullptr));
        auto* page = new TGDIPlusEditor(host.get());
        // The pointer is already a TObject* when it becomes an integer, whatever class the caller
        // passed, so the page can turn the tag back into a TObject* and find out what it was
        // given.
        EmbedEditorForm(*page, *host, reinterpret_cast<std::int64_t>(tag));
        action(*page);
    }
};

TEST_F(GDIPlusEditorTest, ComponentShowsItsScaleAsAPercentage)
{
    auto* settings = new TZebGDIPlus(form.get());
    settings->SetScale(2.5f);
    settings->SetAntiAliasText(gpfClearType);
    Show(settings, [&](TGDIPlusEditor& page) {
        EXPECT_TRUE(page.CBActive->Visible());
        // The bar counts hundredths above a scale of 1: 2.5 gives (2.5 - 1) * 100 = 150, and
        // moving the bar to 50 gives 1.5. The label shows the whole scale, so 250% and then 150%.
        EXPECT_EQ(page.TBScale->Position(), 150);
        EXPECT_EQ(page.LScale->Caption(), "250%");
        EXPECT_EQ(page.CBTextQuality->ItemIndex(), gpfClearType);
        page.TBScale->UserMoved(50);
        EXPECT_FLOAT_EQ(settings->Scale(), 1.5f);
        EXPECT_EQ(page.LScale->Caption(), "150%");
        EXPECT_FALSE(page.CBBuffered->Enabled()) << "a component alone has no canvas";
    });
}

TEST_F(GDIPlusEditorTest, BareCanvasHidesActiveAndIsEditedItself)
{
    // The canvas is declared here so that it outlives the page that edits it.
    TOwnedPtr<TGDIPlusCanvas> canvas(new TGDIPlusCanvas);
    canvas->SetAntiAlias(true);
    Show(canvas.get(), [&](TGDIPlusEditor& page) {
        EXPECT_FALSE(page.CBActive->Visible());
        EXPECT_EQ(page.Component(), nullptr);
        EXPECT_TRUE(page.CBAntiAlias->Checked());
        page.CBAntiAlias->SetChecked(false);
        EXPECT_FALSE(canvas->AntiAlias());
        // Position 100 means a scale of 1 + 100 / 100 = 2, the same rule as for a settings
        // component.
        page.TBScale->UserMoved(100);
        EXPECT_FLOAT_EQ(canvas->Scale(), 2.0f);
        EXPECT_TRUE(page.CBBuffered->Enabled());
        // The box is set to the opposite of the canvas's present state, so the check sees a change
        // whatever the default is.
        page.CBBuffered->SetChecked(!canvas->GetBuffered());
        EXPECT_EQ(canvas->GetBuffered(), page.CBBuffered->Checked());
    });
}

TEST_F(GDIPlusEditorTest, ForeignTagLeavesControlsUnsetAndDisablesCanvasOnes)
{
    // A button is neither a settings component nor a canvas, so the page has to check the tag's
    // type before it uses it.
    TOwnedPtr<TButton> foreign(new TButton(nullptr));
    Show(foreign.get(), [&](TGDIPlusEditor& page) {
        EXPECT_EQ(page.Component(), nullptr);
        EXPECT_EQ(page.EditedCanvas(), nullptr);
        EXPECT_FALSE(page.CBBuffered->Enabled());
        EXPECT_FALSE(page.XDPI->Enabled());
        EXPECT_FALSE(page.YDPI->Enabled());
        page.TBScale->UserMoved(300);  // nothing to write to
    });
}

}  // namespace
