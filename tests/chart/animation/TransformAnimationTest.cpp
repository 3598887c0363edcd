// The transform animation: element transforms of legend, titles, series, marks and axes, fades,
// and what goes back at the end.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "chart/animation/ChartAnimations.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/animation/AnimationFixture.h"
#include "tests/chart/animation/ChartFixture.h"
#include "tests/support/Golden.h"
#include "tests/support/StreamText.h"
#include "tests/support/SourceDir.h"

namespace {

// Records the transform each element is opened with (enabled ones only).
class TTransformCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    TObject* BeginElement(const String& name, TObject* owner, TZebTransform* transform) override
    {
        // Stored as a copy, because the element's transform changes with each frame and may be
        // gone when the test looks. A later frame overwrites the entry of the same name.
        if (transform && transform->Enabled) Seen[name] = *transform;
        return TRecordingCanvas::BeginElement(name, owner, transform);
    }
    std::map<std::string, TZebTransform> Seen;
};

// Puts the transform-recording canvas in place of the plain one and gives the title a text. The
// canvas pointer is only for looking: it is valid as long as the chart keeps that canvas.
class TransformAnimationTest : public AnimationSuite {
protected:
    TransformAnimationTest()
    {
        canvas = new TTransformCanvas(400, 300);
        c.chart.ReplaceCanvas(canvas);
        c.chart.Title()->Lines()->Add("Tilt");
    }
    TTransformAnimation* Add(TChartClickedPartStyle target)
    {
        auto* a = new TTransformAnimation(player.get());
        player->Animations().AddAnimation(a);
        a->SetChart(&c.chart);
        a->SetTarget(target);
        return a;
    }
    TAnimatedChart c;
    TTransformCanvas* canvas = nullptr;
    TOwnedPtr<TZebAnimate> player{new TZebAnimate(nullptr)};
};

TEST_F(TransformAnimationTest, ComputeTransformTranslatesScalesZoomsAndTurns)
{
    TTransformAnimation a(nullptr);
    TZebTransform t;
    const TRect r{100, 50, 300, 150};
    a.ComputeTransform(t, r, 0.25f);  // from the left by default
    EXPECT_TRUE(t.Enabled);
    EXPECT_TRUE(t.Clip);
    // The rectangle is 200 wide and a quarter of the way is done, so three quarters of the width
    // remain: -200 * 0.75 = -150.
    EXPECT_FLOAT_EQ(t.TranslateX, -150);
    EXPECT_FLOAT_EQ(t.CenterX, 200);
    EXPECT_FLOAT_EQ(t.CenterY, 100);
    a.SetTranslateStyle(ttFromBottomRight);
    a.ComputeTransform(t, r, 0.5f);
    // From the bottom right both offsets are positive: half of the 200 width and half of the 100
    // height.
    EXPECT_FLOAT_EQ(t.TranslateX, 100);
    EXPECT_FLOAT_EQ(t.TranslateY, 50);
    a.SetTranslateStyle(ttNone);
    a.SetZoomStyle(tzOut);
    a.ComputeTransform(t, r, 0.0f);
    // Zooming out begins at the largest zoom, three times by default, and ends at the true size.
    EXPECT_FLOAT_EQ(t.ScaleX, 3);
    a.ComputeTransform(t, r, 1.0f);
    EXPECT_FLOAT_EQ(t.ScaleY, 1);
    a.SetZoomStyle(tzNone);
    a.SetScale(TTransformScale::tsVertical);
    a.SetRotateMin(90);
    a.SetRotateMax(-90);  // runs from the smaller to the larger
    a.ComputeTransform(t, r, 0.25f);
    // Vertical scaling leaves the width alone and takes the fraction itself as the height.
    EXPECT_FLOAT_EQ(t.ScaleX, 1);
    EXPECT_FLOAT_EQ(t.ScaleY, 0.25f);
    // The order in which the limits were set does not matter: -90 + 180 * 0.25 = -45.
    EXPECT_FLOAT_EQ(t.Angle, -45);
}

TEST_F(TransformAnimationTest, FadesEndAtTheOwnTransparencyAndEverythingGoesBack)
{
    auto& s = c.Add({1, 2, 3});
    s.SetTransparency(20);
    s.Marks().SetVisible(true);
    s.Marks().SetClip(false);
    for (TTransformFade fade : {tfIn, tfOut}) {
        SCOPED_TRACE(fade);
        player->Animations().Clear();
        auto* a = Add(cpSeries);
        a->SetFade(fade);
        player->StartPlaying();
        Tick(16);
        Tick(234);  // a quarter
        // Fading runs over the full scale from 0 to 100, not from the series' own 20: in is 100 *
        // 0.75 = 75, out is 100 * 0.25 = 25.
        EXPECT_EQ(s.Transparency(), fade == tfIn ? 75 : 25);
        // The marks are clipped together with the series during the run, although their own
        // setting is off.
        EXPECT_TRUE(s.Marks().Clip());
        ASSERT_NE(s.ElementTransform, nullptr);
        // The test has not drawn a frame itself: playing draws the chart, and the series opens its
        // element with the transform.
        EXPECT_TRUE(canvas->Seen.contains(std::string(s.GetFallbackName())));
        Run(900);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(s.Transparency(), 20);  // faded out included
        EXPECT_FALSE(s.Marks().Clip());
        // The transform is taken away, not just disabled; a pointer left here would be used by the
        // next drawing.
        EXPECT_EQ(s.ElementTransform, nullptr);
    }
}

TEST_F(TransformAnimationTest, LegendAndTitleSlideInAndLeaveNoTransform)
{
    c.Add({1, 2});
    c.Frame();  // the shapes have their bounds
    for (TChartClickedPartStyle target : {cpLegend, cpTitle}) {
        player->Animations().Clear();
        auto* a = Add(target);
        a->SetFade(tfIn);
        player->StartPlaying();
        Tick(16);
        Tick(484);
        TZebCustomShape* shape = target == cpLegend ? static_cast<TZebCustomShape*>(c.chart.Legend())
                                                    : static_cast<TZebCustomShape*>(c.chart.Title());
        EXPECT_TRUE(shape->Transform()->Enabled);
        // Half way in from the left, so the shape still stands half its own width to the left.
        EXPECT_FLOAT_EQ(shape->Transform()->TranslateX, -0.5f * shape->ShapeBounds().Width());
        player->StopPlaying();
        // A shape keeps its transform object and only switches it off, unlike a series, whose
        // pointer goes back to null.
        EXPECT_FALSE(shape->Transform()->Enabled);
    }
    // The run was stopped half way through a fade, so the transparency has to be put back as well.
    EXPECT_EQ(c.chart.Legend()->GlobalTransparency(), 0);
    EXPECT_EQ(c.chart.Title()->Transparency(), 0);
}

TEST_F(TransformAnimationTest, AxisAndMarksCarryTheirTransformToTheCanvas)
{
    auto& s = c.Add({1, 2, 3});
    s.Marks().SetVisible(true);
    auto* axis = Add(cpAxis);
    axis->SetAxis(c.chart.LeftAxis());
    // Both animations are in the same player, so one frame carries the two transforms.
    Add(cpSeriesMarks);
    player->StartPlaying();
    Tick(16);
    Tick(484);
    EXPECT_TRUE(canvas->Seen.contains("Marks"));
    EXPECT_TRUE(canvas->Seen.contains(std::string(c.chart.LeftAxis()->ElementName)));
    player->StopPlaying();
    // Entries stay from earlier frames, so the record is emptied before the frame that must open
    // no element with an enabled transform.
    canvas->Seen.clear();
    c.Frame();
    EXPECT_TRUE(canvas->Seen.empty());
}

TEST_F(TransformAnimationTest, TheMarksClipOfEverySeriesComesBack)
{
    TSeriesMarks* marks[] = {&c.Add({1, 2}).Marks(), &c.Add({3, 4}).Marks()};
    for (TSeriesMarks* m : marks) {
        m->SetVisible(true);
        m->SetClip(false);
    }
    // No series is named, so one animation covers the marks of both, and each clip setting has to
    // be remembered separately.
    Add(cpSeriesMarks);
    player->StartPlaying();
    Tick(16);
    Tick(234);
    for (TSeriesMarks* m : marks) EXPECT_TRUE(m->Clip());
    player->StopPlaying();
    for (TSeriesMarks* m : marks) EXPECT_FALSE(m->Clip());
}

TEST_F(TransformAnimationTest, APartThatGoesMidRunIsLeftAlone)
{
    // one of the chart's series freed: the frames after it and the end skip it
    auto& gone = c.Add({1, 2});
    auto& kept = c.Add({3, 4});
    Add(cpSeries)->SetFade(tfOut);
    player->StartPlaying();
    Tick(16);
    Tick(234);
    // Freed at a quarter of the fade, while the animation still has its transparency to restore.
    gone.Free();
    Run(900);
    EXPECT_FALSE(player->IsPlaying());
    // The remaining series was faded out to the end and returns to its own 0.
    EXPECT_EQ(kept.Transparency(), 0);

    // the axis' chart freed: the axis goes with it
    player->Animations().Clear();
    // Created on the heap, so that it can be freed in the middle of the run.
    auto* chart = new TChart(nullptr);
    chart->ReplaceCanvas(new TRecordingCanvas(400, 300));
    auto* a = Add(cpAxis);
    a->SetChart(chart);
    a->SetAxis(chart->LeftAxis());
    player->StartPlaying();
    Tick(16);
    Tick(234);
    chart->Free();
    // The axis belongs to the chart and goes with it, so the animation must drop both pointers.
    EXPECT_EQ(a->Axis(), nullptr);
    Run(900);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(TransformAnimationTest, TheAxisIsStoredByItsPosition)
{
    auto* a = Add(cpAxisTitle);
    a->SetName("Slide");
    a->SetAxis(c.chart.RightAxis());
    const String text = ComponentToText(a);
    // An axis has no reference of its own in the text, only its number among the chart's axes.
    EXPECT_NE(text.find("AxisID = 3"), String::npos) << text;
    TTransformAnimation back(nullptr);
    // The number means something only against a chart, so the chart is set before the text is
    // read.
    back.SetChart(&c.chart);
    TextToComponent(text, &back);
    EXPECT_EQ(back.Axis(), c.chart.RightAxis());
}

}  // namespace

namespace {

// The antialiased canvas applies the element transforms: the left axis half-way in from the
// left, the marks zoomed from twice their size, each clipped to its bounds.
TEST_F(TransformAnimationTest, AxisAndMarksMoveOnTheAntialiasedCanvas)
{
    // Owns the chart, the bars and both animations, so they are all released together at the end.
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetCanvasClassName("TGDIPlusCanvas");
    chart->SetBounds(0, 0, 480, 300);
    chart->SetView3D(false);
    chart->SetColorPaletteIndex(0);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add("Transforms");
    auto* bars = new TBarSeries(root.get());
    bars->SetParentChart(chart);
    for (double v : {3, 5, 2, 6}) bars->AppendMainValue(v);
    bars->Marks().SetVisible(true);
    TBitmap warmUp;
    testkit::RenderToBitmap(*chart, warmUp);  // the layout the transforms start from
    auto* axis = new TTransformAnimation(root.get());
    axis->SetChart(chart);
    axis->SetTarget(cpAxis);
    axis->SetAxis(chart->LeftAxis());
    axis->SetClip(false);
    auto* marks = new TTransformAnimation(root.get());
    marks->SetChart(chart);
    marks->SetTarget(cpSeriesMarks);
    marks->SetTranslateStyle(ttNone);
    marks->SetZoomStyle(tzOut);
    marks->SetMaxZoom(200);
    // The fractions are applied directly, without a player, so the picture does not depend on any
    // clock.
    axis->ApplyFraction(0.5f);
    // At fraction 0 the zoom is at its largest, and 200 percent draws the marks at twice their
    // size.
    marks->ApplyFraction(0.0f);
    TBitmap picture;
    testkit::RenderToBitmap(*chart, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/animation/golden", "transform_axis_marks");
    axis->Finish();
    marks->Finish();
}

}  // namespace
