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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// CBTarget's entries in order; any other target shows the last.
constexpr TChartClickedPartStyle targetOfEntry[] = {cpLegend, cpSeries,  cpSeriesMarks, cpTitle,    cpFoot,
                                                    cpSubTitle, cpSubFoot, cpAxis,      cpAxisTitle};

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
    Method("CBZoomChange", &TTransformEditor::CBZoomChange);
    Method("SBMaxZoomChange", &TTransformEditor::SBMaxZoomChange);
    Method("CBRotateClick", &TTransformEditor::CBRotateClick);
    Method("CBTargetChange", &TTransformEditor::CBTargetChange);
    Method("CBSeriesChange", &TTransformEditor::CBSeriesChange);
    Method("CBAxesChange", &TTransformEditor::CBAxesChange);
}

TTransformEditor::TTransformEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TTransformEditor");
}

// The samples stop before their charts go with the form.
TTransformEditor::~TTransformEditor() { player_.reset(); }

void TTransformEditor::Loaded()
{
    TForm::Loaded();
    TTransformEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBTranslate, "TranslateStyle");
    bindings_->Bind(CBScale, "Scale");
    bindings_->Bind(CBFade, "Fade");
    bindings_->Bind(CBClip, "Clip");
    bindings_->Bind(CBUseBounds, "UseBounds");
}

void TTransformEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabSheet1); }

void TTransformEditor::FormShow(TObject*)
{
    animation_ = dynamic_cast<TTransformAnimation*>(reinterpret_cast<TObject*>(Tag()));
    CBSeries->Clear();
    CBAxes->Clear();
    if (animation_) {
        const TScopedValue loading(loading_, true);
        if (TCustomAxisPanel* chart = animation_->Chart()) {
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
        CBSeries->Items()->InsertObject(0, LocalizeText("(all)"), nullptr);
        CBSeries->SetItemIndex(std::max(0, CBSeries->Items()->IndexOfObject(animation_->Series())));
        CBAxes->Items()->InsertObject(0, LocalizeText("(all)"), nullptr);
        CBAxes->SetItemIndex(std::max(0, CBAxes->Items()->IndexOfObject(animation_->Axis())));
    }
    loadOptions();
    if (!player_) {
        player_.reset(new TZebAnimate(nullptr));
        player_->SetSpeed(20);
        player_->SetLoop(true);
    }
}

void TTransformEditor::loadOptions()
{
    const TScopedValue loading(loading_, true);
    // The zoom shows or hides the maximum, rotation is a range, targets are a list of their own.
    bindings_->Read(animation_, [this] {
        CBZoom->SetItemIndex(animation_->ZoomStyle());
        SBMaxZoom->SetVisible(animation_->ZoomStyle() == tzOut);
        SBMaxZoom->SetPosition(animation_->MaxZoom());
        CBRotate->SetChecked(animation_->RotateMax() != animation_->RotateMin());
        CBTarget->SetItemIndex(entryOfTarget(animation_->Target()));
    });
    if (animation_) enableTargets();
}

void TTransformEditor::enableTargets()
{
    const TChartClickedPartStyle target = animation_ ? animation_->Target() : cpNone;
    CBSeries->SetEnabled(target == cpSeries || target == cpSeriesMarks);
    CBAxes->SetEnabled(target == cpAxis || target == cpAxisTitle);
}

TTransformAnimation* TTransformEditor::Sample(int index) const
{
    return player_ && index >= 0 && index < player_->Animations().Count()
               ? dynamic_cast<TTransformAnimation*>(player_->GetAnimation(index))
               : nullptr;
}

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
    player_->Animations().AddAnimation(sample);
    Gallery->SetupChart(*chart, false);
    return sample;
}

void TTransformEditor::fillGallery()
{
    if (!player_) return;
    Gallery->SetView3D(false);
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
    player_->StartPlaying(false);
}

void TTransformEditor::PageControl1Change(TObject*)
{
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
    TTransformAnimation* sample = chart ? Sample(Gallery->Charts().IndexOf(chart)) : nullptr;
    if (!animation_ || !sample) return;
    animation_->CopyStyle(*sample);
    loadOptions();
}

void TTransformEditor::CBZoomChange(TObject*)
{
    if (!animation_ || loading_ || CBZoom->ItemIndex() < 0) return;
    animation_->SetZoomStyle(static_cast<TTransformZoom>(CBZoom->ItemIndex()));
    SBMaxZoom->SetVisible(animation_->ZoomStyle() == tzOut);
}

void TTransformEditor::SBMaxZoomChange(TObject*)
{
    if (animation_ && !loading_) animation_->SetMaxZoom(SBMaxZoom->Position());
}

void TTransformEditor::CBRotateClick(TObject*)
{
    if (!animation_ || loading_) return;
    animation_->SetRotateMin(0);
    animation_->SetRotateMax(CBRotate->Checked() ? 360 : 0);
}

void TTransformEditor::CBTargetChange(TObject*)
{
    const int entry = CBTarget->ItemIndex();
    if (!animation_ || loading_ || entry < 0) return;
    animation_->SetTarget(targetOfEntry[entry]);
    enableTargets();
}

void TTransformEditor::CBSeriesChange(TObject*)
{
    if (animation_ && !loading_) animation_->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
}

void TTransformEditor::CBAxesChange(TObject*)
{
    if (animation_ && !loading_) animation_->SetAxis(static_cast<TChartAxis*>(CBAxes->GetSelectedObject()));
}

void RegisterTransformEditor() { RegisterInControlGroup(TTransformEditor::StaticClass()); }
