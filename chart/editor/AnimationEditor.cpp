/*
 * Edits one animation: duration, start time, title, flags, and its timing curve picked from a
 * gallery of miniatures. Loading copies the animation into the controls, and the change handlers
 * write single values back. The timing box and the gallery show the same choice and drive each
 * other, so their handlers depend on which of the two has already changed. A private preview
 * animation moves a dot along the selected miniature; it is created with the first gallery fill
 * and pauses while another tab is open.
 */
#include "chart/editor/AnimationEditor.h"

#include <cmath>

#include "chart/animation/AnimationPlayer.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// A miniature holds its curve first and its marker second.
TChartSeries* curveOf(TGalleryChart& chart) { return chart.SeriesList().GetSeriesAt(0); }
TChartSeries* markerOf(TGalleryChart& chart) { return chart.SeriesList().GetSeriesAt(1); }

}  // namespace

TV_PUBLISHED(TAnimationEditor)
{
    Method("FormCreate", &TAnimationEditor::FormCreate);
    Method("FormShow", &TAnimationEditor::FormShow);
    Method("PageControl1Change", &TAnimationEditor::PageControl1Change);
    Method("EDurationChange", &TAnimationEditor::EDurationChange);
    Method("EStartTimeChange", &TAnimationEditor::EStartTimeChange);
    Method("ETitleChange", &TAnimationEditor::ETitleChange);
    Method("CBTimingChange", &TAnimationEditor::CBTimingChange);
    Method("CBEasingChange", &TAnimationEditor::CBEasingChange);
    Method("GalleryChangeChart", &TAnimationEditor::GalleryChangeChart);
}

TAnimationEditor::TAnimationEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TAnimationEditor");
}

// The dot stops before the miniatures it moves go with the form.
TAnimationEditor::~TAnimationEditor() { preview_.reset(); }

void TAnimationEditor::Loaded()
{
    TSubjectPage::Loaded();
    // The controls must be found before Bind is given them.
    TAnimationEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBEnabled, "Enabled");
    b.Bind(CBLoop, "Loop");
    b.Bind(CBTwoWay, "TwoWay");
    b.Bind(CBInverted, "Inverted");
}

TZebAnimation* TAnimationEditor::Animation() const { return dynamic_cast<TZebAnimation*>(Subject()); }

void TAnimationEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabOptions); }

void TAnimationEditor::FormShow(TObject*)
{
    TZebAnimation* animation = Animation();
    // A subject that is already loaded wins over the tagged one.
    LoadAnimation(animation ? animation : TaggedSubject<TZebAnimation>());
}

void TAnimationEditor::LoadAnimation(TZebAnimation* animation)
{
    ReadSubject(animation, [this, animation] {
        EDuration->SetText(IntToStr(animation->Duration()));
        // The start time can't be edited when the parent decides when its children start; an
        // animation without a parent keeps the box enabled.
        EStartTime->SetEnabled(!(animation->Parent() && animation->Parent()->ControlsChildStart()));
        EStartTime->SetText(IntToStr(animation->StartTime()));
        // The box position is used as the enum value here and in the handlers, so the items must
        // stay in the order of TAnimationTiming; the easing box follows TAnimationTimingStyle
        // likewise.
        CBTiming->SetItemIndex(animation->Timing());
        CBEasing->SetItemIndex(animation->TimingStyle());
        ETitle->SetText(animation->Title());
    });
}

void TAnimationEditor::changed()
{
    if (OnChangeNotify) OnChangeNotify(Animation());
}

void TAnimationEditor::EDurationChange(TObject*)
{
    int value = 0;
    TZebAnimation* animation = Writable<TZebAnimation>();
    // When TypedWholeNumber turns the text down, the old duration stays and nobody is notified.
    if (!animation || !Showing() || !TypedWholeNumber(*EDuration, IntToStr(animation->Duration()), value)) return;
    animation->SetDuration(value);
    changed();
}

void TAnimationEditor::EStartTimeChange(TObject*)
{
    int value = 0;
    TZebAnimation* animation = Writable<TZebAnimation>();
    if (!animation || !Showing() || !TypedWholeNumber(*EStartTime, IntToStr(animation->StartTime()), value)) return;
    animation->SetStartTime(value);
    changed();
}

void TAnimationEditor::ETitleChange(TObject*)
{
    TZebAnimation* animation = Writable<TZebAnimation>();
    if (!animation || !Showing()) return;
    animation->SetTitle(ETitle->Text());
    changed();
}

void TAnimationEditor::fillGallery()
{
    // A scratch animation that never plays; it just computes the easing curves. An empty easing
    // box has index -1, which is raised to 0, the first style.
    auto curves = TOwnedPtr<TZebAnimation>(new TZebAnimation(nullptr));
    curves->SetTimingStyle(static_cast<TAnimationTimingStyle>(std::max(0, CBEasing->ItemIndex())));
    Gallery->ClearCharts();
    for (int i = 0; i < CBTiming->Items()->Count(); ++i) {
        auto* chart = new TGalleryChart(this);
        chart->SetParent(Gallery);
        chart->SetView3D(false);
        chart->Axes().SetVisible(false);
        chart->BackWall()->SetVisible(true);
        auto* line = new TFastLineSeries(chart);
        line->SetDrawStyle(flAll);
        line->SetParentChart(chart);
        curves->SetTiming(static_cast<TAnimationTiming>(i));
        // 101 points, one per percent, so a point's index is also its X. moveMarker relies on
        // this: a fraction of 0.37 reads point 37.
        for (int k = 0; k <= 100; ++k) line->AppendValue(curves->EaseFraction(static_cast<float>(k * 0.01)));
        const String& text = CBTiming->Items()->Get(i);
        chart->Title()->Lines()->Clear();
        chart->Title()->Lines()->Add(text);
        chart->SetHint(text);
        chart->SetShowHint(true);
        auto* marker = new TPointSeries(chart);
        // The marker joins the chart after the line, which makes it series 1, where markerOf looks
        // for it.
        marker->SetParentChart(chart);
        marker->InsertXY(49, line->GetPointY(49));
        marker->Pointer()->SetStyle(psCircle);
        // The dot stays hidden until GalleryChangeChart shows the one on the selected miniature.
        marker->SetActive(false);
        Gallery->SetupChart(*chart, false);
        Gallery->Charts().Add(chart);
    }
    curves.reset();
    // The preview outlives refills: its frame handler looks up the selected miniature each time
    // and keeps no pointer to a chart that ClearCharts removes.
    if (!preview_) {
        preview_.reset(new TZebAnimation(nullptr));
        TZebAnimate* player = preview_->GetAnimate();
        player->SetSpeed(25);
        player->SetLoop(true);
        preview_->SetStartTime(500);
        preview_->OnFrame = TAnimationFrameEvent([this](TZebAnimation*, float f) { moveMarker(f); });
    }
    Gallery->ResizeCharts();
    const int index = CBTiming->ItemIndex();
    // Selecting comes last, so that GalleryChangeChart finds all miniatures and the preview in
    // place.
    if (index >= 0 && index < Gallery->Charts().Count()) Gallery->SetSelectedChart(Gallery->GetChart(index));
}

void TAnimationEditor::setMarker(int index, bool active)
{
    if (index >= 0 && index < Gallery->Charts().Count()) markerOf(*Gallery->GetChart(index))->SetActive(active);
}

void TAnimationEditor::moveMarker(float fraction)
{
    TGalleryChart* chart = Gallery->SelectedChart();
    if (!chart) return;
    TChartSeries* marker = markerOf(*chart);
    const int a = RoundHalfEven(fraction * 100);
    // Frames that round to the same percent are skipped to save a repaint: 0.371 and 0.374 both
    // give 37. The range check keeps the index within the curve's 101 points.
    if (marker->Count() == 0 || a == marker->GetPointX(0) || a < 0 || a > 100) return;
    marker->SetPointX(0, a);
    marker->SetPointY(0, curveOf(*chart)->GetPointY(a));
    chart->Repaint();
}

void TAnimationEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() != TabTiming) {
        if (preview_) preview_->GetAnimate()->PausePlaying();
    } else if (Gallery->Charts().Count() > 0 && preview_) {
        // Coming back to the tab resumes the dot; the miniatures are built just when there are
        // none yet or no preview exists.
        preview_->GetAnimate()->ResumePlaying();
    } else {
        fillGallery();
    }
}

void TAnimationEditor::GalleryChangeChart(TObject*)
{
    TGalleryChart* chart = Gallery->SelectedChart();
    if (!chart) return;
    // The box still holds the previous timing when the user clicks a miniature, so the old dot
    // must be hidden before the box is updated.
    setMarker(CBTiming->ItemIndex(), false);
    const int index = Gallery->Charts().IndexOf(chart);
    {
        // The hold ends with this block, so it covers the box update but not the write to the
        // animation that follows.
        const auto hold = HoldWrites();
        CBTiming->SetItemIndex(index);
    }
    if (TZebAnimation* animation = Animation(); animation && index >= 0)
        animation->SetTiming(static_cast<TAnimationTiming>(index));
    setMarker(index, true);
    // A preview that is already playing carries on, so the dot continues on the new curve from the
    // current fraction.
    if (preview_ && !preview_->GetAnimate()->IsPlaying()) preview_->GetAnimate()->StartPlaying(false);
}

void TAnimationEditor::CBTimingChange(TObject*)
{
    if (Reading()) return;
    const int index = CBTiming->ItemIndex();
    // Without miniatures there is no selection to pass the choice on, so the timing is written
    // directly. Otherwise the selection made below leads to GalleryChangeChart, which writes it.
    if (Gallery->Charts().Count() == 0) {
        if (TZebAnimation* animation = Animation(); animation && index >= 0)
            animation->SetTiming(static_cast<TAnimationTiming>(index));
        return;
    }
    // The box has already moved to the new index, so GalleryChangeChart would hide the dot of the
    // new miniature, not the old one; the old dot is hidden here, while its chart is still
    // selected.
    if (TGalleryChart* selected = Gallery->SelectedChart()) markerOf(*selected)->SetActive(false);
    if (index >= 0 && index < Gallery->Charts().Count()) Gallery->SetSelectedChart(Gallery->GetChart(index));
}

void TAnimationEditor::CBEasingChange(TObject*)
{
    if (Reading()) return;
    const auto style = static_cast<TAnimationTimingStyle>(std::max(0, CBEasing->ItemIndex()));
    if (TZebAnimation* animation = Animation()) animation->SetTimingStyle(style);
    if (preview_) preview_->SetTimingStyle(style);
    // The easing style changes the shape of every curve, so all miniatures are rebuilt.
    fillGallery();
}

void RegisterAnimationEditor() { RegisterInControlGroup(TAnimationEditor::StaticClass()); }
