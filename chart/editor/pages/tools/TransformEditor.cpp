/*
 * Edits a transform animation and offers a gallery of playing samples whose style can be taken
 * over. Plain properties are bound in Loaded; the series and axis lists, the maximum zoom and the
 * rotation are read and written by hand. FormShow reads the animation and makes the player, and
 * the first visit to the gallery tab then builds the samples. Gallery charts and player animations
 * are added in pairs, so one index serves both, and choosing a chart finds its sample that way.
 */
#include "chart/editor/pages/tools/TransformEditor.h"

#include <algorithm>

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/TextRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// CBTarget's entries in order; any other target shows the last.
constexpr TChartClickedPartStyle targetOfEntry[] = {cpLegend, cpSeries,  cpSeriesMarks, cpTitle,    cpFoot,
                                                    cpSubTitle, cpSubFoot, cpAxis,      cpAxisTitle};

// Gives the position in the table: cpTitle is 3 and cpAxis is 7, while a target not in the table,
// such as cpNone, gives 9 - 1 = 8. The way back in Loaded indexes the same table with the combo's
// entry, so the table and CBTarget's list must change together.
int entryOfTarget(TChartClickedPartStyle target)
{
    const auto* found = std::find(std::begin(targetOfEntry), std::end(targetOfEntry), target);
    return found == std::end(targetOfEntry) ? static_cast<int>(std::size(targetOfEntry)) - 1
                                            : static_cast<int>(found - std::begin(targetOfEntry));
}

}  // namespace

TV_PUBLISHED(TTransformEditor)
{
    Method("FormCreate", &TTransformEditor::FormCreate);
    Method("FormShow", &TTransformEditor::FormShow);
    Method("PageControl1Change", &TTransformEditor::PageControl1Change);
    Method("GalleryChangeChart", &TTransformEditor::GalleryChangeChart);
    Method("SBMaxZoomChange", &TTransformEditor::SBMaxZoomChange);
    Method("CBRotateClick", &TTransformEditor::CBRotateClick);
    Method("CBSeriesChange", &TTransformEditor::CBSeriesChange);
    Method("CBAxesChange", &TTransformEditor::CBAxesChange);
}

TTransformEditor::TTransformEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TTransformEditor");
}

// The samples stop before their charts go with the form.
TTransformEditor::~TTransformEditor() { player_.reset(); }

void TTransformEditor::Loaded()
{
    TSubjectPage::Loaded();
    TTransformEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBTranslate, "TranslateStyle");
    b.Bind(CBScale, "Scale");
    b.Bind(CBFade, "Fade");
    b.Bind(CBClip, "Clip");
    b.Bind(CBUseBounds, "UseBounds");
    // Only zooming out has a maximum.
    b.Bind(CBZoom, "ZoomStyle", {.AfterWrite = [this] {
        if (TTransformAnimation* a = animation()) SBMaxZoom->SetVisible(a->ZoomStyle() == tzOut);
    }});
    // The target list has its own order: the entries stand for parts, any other part for the last.
    b.Bind(CBTarget, "Target",
           {.AfterWrite = [this] { enableTargets(); },
            .ToControl = [](double v) { return entryOfTarget(static_cast<TChartClickedPartStyle>(v)); },
            .ToProperty = [](double entry) { return static_cast<double>(targetOfEntry[static_cast<int>(entry)]); }});
}

TTransformAnimation* TTransformEditor::animation() const { return dynamic_cast<TTransformAnimation*>(Subject()); }

// Opens on the first options page, so no sample is built until the user goes to the gallery tab.
void TTransformEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabSheet1); }

void TTransformEditor::FormShow(TObject*)
{
    auto* animation = TaggedSubject<TTransformAnimation>();
    CBSeries->Clear();
    CBAxes->Clear();
    ReadSubject(animation, [&] {
        fillTargets(*animation);
        readOptions(*animation);
    });
    // Made at the first showing and kept for later ones, since the samples already added to it
    // belong with the gallery's charts. It has no owner, so player_ alone frees it.
    if (!player_) {
        player_.reset(new TZebAnimate(nullptr));
        player_->SetSpeed(20);
        player_->SetLoop(true);
    }
}

void TTransformEditor::fillTargets(TTransformAnimation& animation)
{
    if (TCustomAxisPanel* chart = animation.Chart()) {
        FillSeriesNames(*CBSeries->Items(), chart->SeriesList(), true);
        const std::pair<const char*, TChartAxis*> axes[] = {
            {"Left Axis", chart->LeftAxis()}, {"Right Axis", chart->RightAxis()},
            {"Top Axis", chart->TopAxis()},   {"Bottom Axis", chart->BottomAxis()},
            {"Depth Top", chart->DepthTopAxis()}, {"Depth Right", chart->DepthAxis()}};
        for (const auto& [text, axis] : axes) CBAxes->Items()->AddObject(LocalizeText(text), axis);
        if (TChartCustomAxes* custom = chart->CustomAxes())
            for (int i = 0; i < custom->Count(); ++i)
                CBAxes->Items()->AddObject(LocalizeText("Custom axis") + " " + IntToStr(i), custom->GetAxisAt(i));
    }
    // Inserted after the names to stand first, with a null object that matches an animation bound
    // to no single series.
    CBSeries->Items()->InsertObject(0, LocalizeText("(all)"), nullptr);
    // A series missing from the list gives -1, which the maximum turns into 0, so the combo shows
    // (all) and not an empty selection. The axes below work the same way.
    CBSeries->SetItemIndex(std::max(0, CBSeries->Items()->IndexOfObject(animation.Series())));
    CBAxes->Items()->InsertObject(0, LocalizeText("(all)"), nullptr);
    CBAxes->SetItemIndex(std::max(0, CBAxes->Items()->IndexOfObject(animation.Axis())));
}

// The scroll bar's maximum and the rotation (a range) by hand.
void TTransformEditor::readOptions(TTransformAnimation& animation)
{
    SBMaxZoom->SetPosition(animation.MaxZoom());
    // Any range that is not empty counts as rotating: 0 to 360 and 90 to 180 both show a check, 0
    // to 0 does not. The box cannot show which range it is, and clicking it writes only 0 to 360
    // or 0 to 0.
    CBRotate->SetChecked(animation.RotateMax() != animation.RotateMin());
}

void TTransformEditor::enableTargets()
{
    TTransformAnimation* animation = this->animation();
    // Without an animation the target is cpNone, which disables both lists.
    const TChartClickedPartStyle target = animation ? animation->Target() : cpNone;
    CBSeries->SetEnabled(target == cpSeries || target == cpSeriesMarks);
    CBAxes->SetEnabled(target == cpAxis || target == cpAxisTitle);
}

// The bounds check also takes the -1 of a chart that is not in the gallery, and gives null for it
// as it does before the player exists.
TTransformAnimation* TTransformEditor::Sample(int index) const
{
    return player_ && index >= 0 && index < player_->Animations().Count()
               ? dynamic_cast<TTransformAnimation*>(player_->GetAnimation(index))
               : nullptr;
}

// Builds one gallery chart with a line and the animation that moves it, and returns the animation
// for the caller to style further. Needs player_ to exist.
TTransformAnimation* TTransformEditor::addSample(int translate, const String& caption)
{
    auto* chart = new TGalleryChart(this);
    chart->SetParent(Gallery);
    chart->SetView3D(false);
    chart->SetClipPoints(true);
    chart->LeftAxis()->SetLabels(false);
    chart->BottomAxis()->SetLabels(false);
    auto* line = new TLineSeries(chart);
    line->SetParentChart(chart);
    // The first chart makes up its values and later ones copy them, so the samples differ only in
    // their movement. This must come before the chart is added below, or the first one would find
    // itself at index 0 and copy its own empty line.
    if (Gallery->Charts().Count() > 0)
        line->CopyValuesFrom(Gallery->GetChart(0)->SeriesList().GetSeriesAt(0));
    else
        line->FillWithSamples();
    Gallery->Charts().Add(chart);
    chart->SetHint(caption);
    chart->SetShowHint(true);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(caption);
    auto* sample = new TTransformAnimation(this);
    sample->SetTarget(cpSeries);
    sample->SetSeries(line);
    sample->SetTranslateStyle(static_cast<TTransformTranslate>(translate));
    sample->SetStartTime(300);
    // Keeps the player's list in step with the gallery's: each chart added above gets exactly one
    // animation here, at the same index.
    player_->Animations().AddAnimation(sample);
    Gallery->SetupChart(*chart, false);
    return sample;
}

void TTransformEditor::fillGallery()
{
    // Leaves the gallery empty, so the next visit to the tab tries again.
    if (!player_) return;
    Gallery->SetView3D(false);
    // The entry's index is cast to the translate style, so the list must follow the enumeration's
    // order. The last entry gets no sample: with 9 entries, indexes 0 to 7 make 8 charts, and the
    // five samples below bring the gallery to 13.
    for (int i = 0; i < CBTranslate->Items()->Count() - 1; ++i) addSample(i, CBTranslate->Items()->Get(i));
    addSample(ttNone, "Zoom In")->SetZoomStyle(tzIn);
    TTransformAnimation* zoomOut = addSample(ttNone, "Zoom Out");
    zoomOut->SetZoomStyle(tzOut);
    zoomOut->SetMaxZoom(600);
    addSample(ttNone, "Rotate")->SetRotateMax(360);
    for (auto [caption, scale] : {std::pair{"Scale Horiz.", TTransformScale::tsHorizontal},
                                  std::pair{"Scale Vert.", TTransformScale::tsVertical}}) {
        TTransformAnimation* sample = addSample(ttNone, caption);
        sample->SetScale(scale);
        sample->SetTiming(atSquare);
    }
    Gallery->ResizeCharts();
    // Comes last, when the samples have the styles set on them after addSample returned.
    player_->StartPlaying(false);
}

void TTransformEditor::PageControl1Change(TObject*)
{
    // The chart count tells a first visit from a later one: an empty gallery is filled and
    // started, a filled one resumes. On other tabs the samples pause, so they do not run unseen.
    if (PageControl1->ActivePage() != TabGallery) {
        if (player_) player_->PausePlaying();
    } else if (Gallery->Charts().Count() > 0) {
        if (player_) player_->ResumePlaying();
    } else {
        fillGallery();
    }
}

void TTransformEditor::GalleryChangeChart(TObject*)
{
    TGalleryChart* chart = Gallery->SelectedChart();
    // The chart's place in the gallery is the sample's place in the player.
    TTransformAnimation* sample = chart ? Sample(Gallery->Charts().IndexOf(chart)) : nullptr;
    TTransformAnimation* animation = this->animation();
    if (!animation || !sample) return;
    animation->CopyStyle(*sample);
    // The copied style changed the animation behind the controls, so they are read again. The
    // series and axis lists are not refilled, as FormShow has already done that.
    ReadSubject(animation, [&] { readOptions(*animation); });
}

void TTransformEditor::SBMaxZoomChange(TObject*)
{
    if (auto* a = Writable<TTransformAnimation>()) a->SetMaxZoom(SBMaxZoom->Position());
}

void TTransformEditor::CBRotateClick(TObject*)
{
    auto* a = Writable<TTransformAnimation>();
    if (!a) return;
    // Both ends are written, so a range that began elsewhere, such as 90 to 180, becomes 0 to 360
    // when checked and the empty 0 to 0 when cleared.
    a->SetRotateMin(0);
    a->SetRotateMax(CBRotate->Checked() ? 360 : 0);
}

void TTransformEditor::CBSeriesChange(TObject*)
{
    // The (all) entry carries null, so choosing it unties the animation from a single series;
    // CBAxesChange does the same for the axis.
    if (auto* a = Writable<TTransformAnimation>()) a->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
}

void TTransformEditor::CBAxesChange(TObject*)
{
    if (auto* a = Writable<TTransformAnimation>()) a->SetAxis(static_cast<TChartAxis*>(CBAxes->GetSelectedObject()));
}

void RegisterTransformEditor() { RegisterInControlGroup(TTransformEditor::StaticClass()); }
