// The chart view's controls: the view size from "DATA" and at show, the left-axis edits and box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/ExportForm.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/DateTime.h"
#include "tests/app/ViewerFixture.h"
#include "widgets/meters/DB180Meter.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"

namespace {

class ChartViewTest : public ViewerTest {
protected:
    TChartAxis& Left() { return *window_->Chart1->LeftAxis(); }
    TChartAxis& Bottom() { return *window_->Chart1->BottomAxis(); }
    String Error() { return window_->StatusBar1->Panels()->Items(0)->Text(); }
    // Replaces an edit's text by typing, as a user does.
    void Retype(TEdit& edit, const String& text)
    {
        testkit::KeyPress(edit, 'A', TShiftState{ssCtrl});
        testkit::TypeText(edit, text);
    }
};

TEST_F(ChartViewTest, ShowTakesTheViewSizeFromTheBoxOr300)
{
    const struct {
        const char* text;
        int quantity;
    } cases[] = {{"100", 100}, {"abc", 300}, {"", 300}, {"1", 1}, {"0", 300}, {"-5", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto& w = CreateWindow(false);
        w.edACDataQuantity->SetText(c.text);
        w.Show();
        testkit::Pump();
        EXPECT_EQ(w.ViewDataQuantity(), c.quantity);
        w.ProcessLine("1.00 2.00");  // a size from the box never makes the feed raise
        EXPECT_EQ(Error(), "");
    }
}

TEST_F(ChartViewTest, DataSaveOpensTheExportDialogOnTheChart)
{
    auto& w = CreateWindow();
    auto& button = dynamic_cast<TButton&>(testkit::FindControl(w, "Button2"));
    EXPECT_EQ(button.Parent(), w.Chart1);
    EXPECT_EQ(button.BoundsRect(), Rect(470, 0, 577, 33));
    EXPECT_EQ(button.Caption(), "Data Save");
    EXPECT_EQ(button.Font()->Height(), -21);
    if (const char* dir = std::getenv("TV_MAIN_WINDOW_PNG")) testkit::RenderToPng(w, String(dir) + "/main_window.png");
    TCustomZebPanel* exported = nullptr;
    String folder = "unset";
    TModalHandler old = SetModalHandler([&](TCustomForm& form) {
        auto& d = dynamic_cast<TZebExportForm&>(form);
        exported = d.Chart();
        folder = d.InitialFolder();
        return mrCancel;
    });
    testkit::Click(button);
    SetModalHandler(old);
    EXPECT_EQ(exported, w.Chart1);
    EXPECT_EQ(folder, "");
    EXPECT_EQ(Error(), "");
}

TEST_F(ChartViewTest, ADataSaveThatFailsIsReportedOnTheStatusBar)
{
    auto& w = CreateWindow();
    w.ProcessLine("1.00 2.00");
    TDialogHandler oldDialogs = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Kind != dkSaveDialog) return IDYES;
        *r.Value = "/nonexistent-folder-of-tiltviewer/data.csv";
        return IDOK;
    });
    TModalHandler oldModal = SetModalHandler([](TCustomForm& form) {
        auto& d = dynamic_cast<TZebExportForm&>(form);
        d.Show();
        d.PageControl1->SetActivePage(d.TabData);
        testkit::Click(*d.BSave);  // as the user clicks: a failure goes to the program's handler
        d.Hide();
        return mrCancel;
    });
    testkit::Click(w, "Button2");
    SetModalHandler(oldModal);
    SetDialogHandler(oldDialogs);
    EXPECT_NE(Error().find("data.csv"), String::npos) << Error();
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ChartViewTest, ShowMakesTheLabelsWhiteAndTheLeftAxisFollowTheBox)
{
    auto& w = CreateWindow();
    EXPECT_EQ(Left().LabelsFont()->Color(), clWhite);
    EXPECT_EQ(Bottom().LabelsFont()->Color(), clWhite);
    EXPECT_EQ(w.Chart1->Title()->Font()->Color(), clWhite);
    // The stored chart fixes -1000 .. 2000, the stored box says automatic: the box wins.
    EXPECT_TRUE(w.cbChart1LeftAuto->Checked());
    EXPECT_TRUE(Left().AutomaticMaximum());
    EXPECT_TRUE(Left().AutomaticMinimum());
    EXPECT_EQ(w.edChart1LeftMax->Text(), "90");
    EXPECT_EQ(w.edChart1LeftMin->Text(), "-90");
}

// "DATA" takes the box's whole number of 1 or more. Other text is refused with the reason, as the
// editor's boxes refuse it, and the box shows the size in use again: the feed never raises after.
TEST_F(ChartViewTest, DataButtonSetsTheViewSize)
{
    auto& w = CreateWindow();
    std::vector<String> messages;
    const TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        messages.push_back(r.Text);
        return IDOK;
    });
    const char* const range = "Value must be between 1 and 2147483647";
    const struct {
        const char* text;
        int quantity;
        String reason;  // "": taken
    } cases[] = {{"50", 50, ""},
                 {"abc", 50, "'abc' is not a valid integer value"},
                 {"0", 50, range},
                 {"-5", 50, range},
                 {"", 50, "'' is not a valid integer value"},
                 {"99999999999", 50, range},
                 {"2", 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        w.edACDataQuantity->SetText(c.text);
        testkit::Click(w, "btACDataQuantity");
        EXPECT_EQ(w.ViewDataQuantity(), c.quantity);
        if (c.reason.empty()) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(w.edACDataQuantity->Text(), c.text);
        } else {
            EXPECT_EQ(messages, std::vector<String>{"Incorrect value. Reason: " + c.reason});
            EXPECT_EQ(w.edACDataQuantity->Text(), std::to_string(c.quantity));
        }
        w.ProcessLine("1.00 2.00");  // raises when the feed meets a size below 0
        EXPECT_EQ(Error(), "");
    }
    SetDialogHandler(old);
}

// The left axis's boxes: what is typed that is no bound changes nothing, and leaving the box with
// it, or with a whole number past -9000 .. 9000, refuses it and shows the bound it had.
TEST_F(ChartViewTest, TheAxisBoxesRefuseWhatIsNoBound)
{
    auto& w = CreateWindow();
    std::vector<String> messages;
    const TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        messages.push_back(r.Text);
        return IDOK;
    });
    const struct {
        const char* box;
        TEdit* edit;
        double (TChartAxis::*bound)() const;
        const char* shown;
    } boxes[] = {{"maximum", w.edChart1LeftMax, &TChartAxis::Maximum, "90"},
                 {"minimum", w.edChart1LeftMin, &TChartAxis::Minimum, "-90"}};
    const struct {
        const char* typed;
        const char* reason;
    } typings[] = {{"abc", "'abc' is not a valid integer value"},
                   {"99999999999", "Value must be between -9000 and 9000"},
                   {"9001", "Value must be between -9000 and 9000"},
                   {"-9001", "Value must be between -9000 and 9000"}};
    testkit::Click(w, "cbChart1LeftAuto");  // the boxes' bounds in force
    ASSERT_FALSE(Left().Automatic());
    for (const auto& box : boxes)
        for (const auto& typing : typings) {
            SCOPED_TRACE(String(box.box) + " " + typing.typed);
            messages.clear();
            const double bound = (Left().*box.bound)();
            box.edit->SetFocus();
            testkit::Pump();
            Retype(*box.edit, typing.typed);
            w.cbChart1LeftAuto->SetFocus();
            testkit::Pump();
            EXPECT_EQ(messages, std::vector<String>{String("Incorrect value. Reason: ") + typing.reason});
            EXPECT_EQ(box.edit->Text(), box.shown);
            EXPECT_EQ((Left().*box.bound)(), bound);
        }
    SetDialogHandler(old);
}

TEST_F(ChartViewTest, TypingIntoALeftAxisEditFixesBothBounds)
{
    auto& w = CreateWindow();
    ASSERT_TRUE(w.cbChart1LeftAuto->Checked());
    Retype(*w.edChart1LeftMax, "100");
    EXPECT_EQ(w.edChart1LeftMax->Text(), "100");
    EXPECT_FALSE(w.cbChart1LeftAuto->Checked());
    EXPECT_FALSE(Left().Automatic());
    EXPECT_FALSE(Left().AutomaticMaximum());
    EXPECT_FALSE(Left().AutomaticMinimum());
    EXPECT_EQ(Left().Maximum(), 100);
    EXPECT_EQ(Left().Minimum(), -90);
    // The up-down writes its edit, which changes the bound again.
    testkit::Click(Get<TUpDown>("UpDown2"), testkit::Centre, 2);
    EXPECT_EQ(w.edChart1LeftMin->Text(), "-89");
    EXPECT_EQ(Left().Minimum(), -89);
    // Not a number: the bound stays as it was (leaving the box refuses the text).
    Retype(*w.edChart1LeftMin, "x");
    EXPECT_EQ(Left().Minimum(), -89);
    EXPECT_EQ(Error(), "");
    // Checked again: automatic both ways, the edits keep their texts.
    testkit::Click(w, "cbChart1LeftAuto");
    EXPECT_TRUE(Left().AutomaticMaximum());
    EXPECT_TRUE(Left().AutomaticMinimum());
    EXPECT_EQ(w.edChart1LeftMax->Text(), "100");
}

// Unchecking the box sets both bounds from the edits; a valid pair wholly below the automatic
// range of the moment is taken in the order that never meets the old other bound.
TEST_F(ChartViewTest, UncheckingTheBoxTakesAValidPairBesideTheCurrentRange)
{
    auto& w = CreateWindow();
    for (const char* line : {"250 260", "255 270"}) w.ProcessLine(line);
    testkit::Pump(50);  // a paint puts the automatic range on the readings
    ASSERT_GT(Left().Minimum(), 100);
    testkit::Click(w, "cbChart1LeftAuto");
    EXPECT_EQ(Left().Maximum(), 90);
    EXPECT_EQ(Left().Minimum(), -90);
    EXPECT_EQ(Error(), "");
    // A pair the wrong way round is refused and leaves the bounds as they were.
    Retype(*w.edChart1LeftMax, "-100");  // the axis refuses -100 below -90 on the way
    EXPECT_NE(Error().find("Axis Maximum Value must be >= Minimum"), String::npos) << Error();
    EXPECT_EQ(Left().Maximum(), -10);
    testkit::Click(w, "cbChart1LeftAuto");
    testkit::Pump(50);
    const double maximum = Left().Maximum(), minimum = Left().Minimum();
    w.StatusBar1->Panels()->Items(0)->SetText("");
    testkit::Click(w, "cbChart1LeftAuto");
    EXPECT_NE(Error().find("Axis Maximum Value must be >= Minimum"), String::npos) << Error();
    EXPECT_EQ(Left().Maximum(), maximum);
    EXPECT_EQ(Left().Minimum(), minimum);
}

// Drawn unbuffered straight onto a bitmap, each canvas gives the picture it gives through its buffer,
// smooth shadows included.
TEST_F(ChartViewTest, TheChartDrawnUnbufferedIsItsBufferedPicture)
{
    auto& w = CreateWindow();
    for (int i = 0; i < 400; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%.2f %.2f", 25 * std::sin(i / 20.0), 15 * std::cos(i / 30.0));
        w.ProcessLine(line);
    }
    TCustomChart& chart = *w.Chart1;
    const TRect rect{0, 0, chart.Width(), chart.Height()};
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        chart.SetCanvasClassName(canvasClass);
        TBitmap buffered(rect.Right, rect.Bottom, pf32bit), direct(rect.Right, rect.Bottom, pf32bit);
        chart.SetBufferedDisplay(true);
        chart.RenderTo(buffered.Canvas(), rect);
        chart.SetBufferedDisplay(false);
        chart.RenderTo(direct.Canvas(), rect);
        chart.SetBufferedDisplay(true);
        int differing = 0;
        for (int y = 0; y < rect.Bottom; ++y)
            differing += std::memcmp(buffered.ScanLine(y), direct.ScanLine(y), 4 * rect.Right) != 0;
        EXPECT_EQ(differing, 0) << "rows";
    }
}

// An annotation added at a preset place shows whole beside the boxes and buttons that stand on the
// chart (the left axis' max box covered the default top-left one, "ation" showing).
TEST_F(ChartViewTest, AnAnnotationAtAPresetPlaceShowsBesideTheChartsControls)
{
    auto& w = CreateWindow();
    TCustomChart& chart = *w.Chart1;
    for (const TAnnotationPosition place : {ppLeftTop, ppRightTop, ppLeftBottom, ppRightBottom}) {
        SCOPED_TRACE(place);
        TOwnedPtr<TAnnotationTool> note(new TAnnotationTool(nullptr));
        note->SetText("Annotation1");
        note->SetPosition(place);
        note->SetParentChart(&chart);
        TBitmap shown;
        testkit::RenderToBitmap(w, shown);
        const TRect box = note->GetBounds();
        EXPECT_GE(box.Left, 0);
        EXPECT_GE(box.Top, 0);
        EXPECT_LE(box.Right, chart.Width());
        EXPECT_LE(box.Bottom, chart.Height());
        for (int i = 0; i < chart.ControlCount(); ++i) {
            const TControl& control = *chart.Controls(i);
            const TRect r = control.BoundsRect();
            const bool meets = std::max(box.Left, r.Left) < std::min(box.Right, r.Right) &&
                               std::max(box.Top, r.Top) < std::min(box.Bottom, r.Bottom);
            EXPECT_FALSE(control.Visible() && meets) << control.Name() << " covers the annotation";
        }
    }
}

// The editor may delete the chart's lines or change their order: a deleted line gets no more
// readings while the log, the readouts and the meters go on; a moved one keeps its own readings.
TEST_F(ChartViewTest, LinesDeletedOrMovedInTheEditorKeepTheirOwnReadings)
{
    const struct {
        const char* name;
        std::vector<String> deleted;  // in this order, by title
        bool moveXDown;
    } cases[] = {
        {"x_deleted", {"X-Value"}, false},
        {"y_deleted", {"Y-Value"}, false},
        {"both_deleted", {"X-Value", "Y-Value"}, false},
        {"reordered", {}, true},
    };
    TDialogHandler oldDialogs = SetDialogHandler([](const TDialogRequest& r) {
        return r.Kind == dkMessageDlg ? mrYes : IDCANCEL;  // "Delete X-Value ?": Yes
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = CreateWindow();
        w.ProcessLine("1.00 2.00");
        TModalHandler oldModal = SetModalHandler([&](TCustomForm& form) {
            auto& d = dynamic_cast<TChartEditForm&>(form);
            d.Show();
            for (const String& title : c.deleted) {
                TChartListBox& list = *d.LBSeries;
                list.ClearSelection();  // the row alone, as a click picks it
                for (int i = 0; i < list.Count(); ++i)
                    if (list.SeriesAt(i)->Title() == title) list.SelectSeries(list.SeriesAt(i));
                EXPECT_EQ(list.SelectedSeries() ? list.SelectedSeries()->Title() : String(), title);
                testkit::Click(*d.BDeleteSeries);
            }
            if (c.moveXDown) {
                d.LBSeries->ClearSelection();
                d.LBSeries->SelectSeries(d.LBSeries->SeriesAt(0));
                testkit::Click(*d.BMoveDown);
            }
            d.Hide();
            return mrCancel;
        });
        testkit::DblClick(*w.Chart1, 300, 200);
        SetModalHandler(oldModal);
        ASSERT_EQ(w.Chart1->NumSeries(), 2 - static_cast<int>(c.deleted.size()));
        if (c.moveXDown) ASSERT_EQ(w.Chart1->GetSeriesAt(0)->Title(), "Y-Value");

        const int logged = w.Memo1->Lines()->Count();
        for (const char* line : {"3.00 4.00", "5.00 6.00"}) w.ProcessLine(line);
        EXPECT_EQ(w.Memo1->Lines()->Count(), logged + 2);
        EXPECT_EQ(w.ssXValue->Value(), 5);
        EXPECT_EQ(w.ssYValue->Value(), 6);
        EXPECT_FLOAT_EQ(w.meterXValue->Value(), 5);
        EXPECT_FLOAT_EQ(w.meterYValue->Value(), 6);
        for (int i = 0; i < w.Chart1->NumSeries(); ++i) {
            TChartSeries& line = *w.Chart1->GetSeriesAt(i);
            SCOPED_TRACE(line.Title());
            const std::vector<double> own =
                line.Title() == "X-Value" ? std::vector<double>{1, 3, 5} : std::vector<double>{2, 4, 6};
            ASSERT_EQ(line.Count(), 3);
            for (int p = 0; p < 3; ++p) EXPECT_EQ(line.YValues()->ValueAt(p), own[static_cast<std::size_t>(p)]);
        }
        testkit::Click(w, "btChart1Clear");
        w.ProcessLine("7.00 8.00");
        for (int i = 0; i < w.Chart1->NumSeries(); ++i) EXPECT_EQ(w.Chart1->GetSeriesAt(i)->Count(), 1);
        EXPECT_EQ(Error(), "");
        window_.reset();
    }
    SetDialogHandler(oldDialogs);
}

// A scroll pager added while readings streamed fixed the bottom axis for good: the chart
// stopped following the readings even with the pager's window at the newest end, deleting the
// pager kept its range, and "Chart Clear" then drew every new reading on one line at 0.
TEST_F(ChartViewTest, AScrollPagerOnTheLiveChartFollowsTheReadingsAndGivesTheAxisBack)
{
    auto& w = CreateWindow();
    // A frame after each reading, as while streaming.
    const auto feed = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            w.ProcessLine("1.00 2.00");
            w.Chart1->Repaint();
        }
    };
    feed(150);
    auto* pager = new TScrollPagerTool(&w);  // as the Tools tab adds it
    pager->SetParentChart(w.Chart1);
    w.Chart1->Repaint();
    // The user drags the window to the newest end.
    pager->ColorBandTool()->SetEndValue(149);
    pager->ColorBandTool()->SetStartValue(99);
    w.Chart1->Repaint();
    feed(20);
    EXPECT_DOUBLE_EQ(Bottom().Maximum(), 169);
    EXPECT_DOUBLE_EQ(Bottom().Minimum(), 69);

    testkit::Click(w, "btChart1Clear");
    w.Chart1->Repaint();
    feed(10);
    EXPECT_DOUBLE_EQ(Bottom().Minimum(), 0);
    EXPECT_DOUBLE_EQ(Bottom().Maximum(), 9);

    TObject::Free(pager);
    feed(200);
    EXPECT_DOUBLE_EQ(Bottom().Maximum(), 209);
    EXPECT_GT(Bottom().Minimum(), 100);  // the view slides again
}

}  // namespace
