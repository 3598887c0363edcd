/*
 * Edits how a panel is shown in 3D, through tabs for its options, for ready-made views and for the
 * canvas that renders it. The panel arrives in the form's Tag and is kept in panel_. Filling the
 * controls raises filling_, which makes editable() return null, so change handlers write to the
 * panel only when a user acts. The views tab works likewise with buildingViews_: sample charts are
 * shaped once, and picking one copies its angles to the panel. The render tab lists the canvas
 * classes, replaces the panel's canvas on a click and then shows the settings that fit the new
 * one.
 */
#include "chart/editor/View3DPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/HourGlass.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFormZeb3D)
{
    Method("FormCreate", &TFormZeb3D::FormCreate);
    Method("FormShow", &TFormZeb3D::FormShow);
    Method("PageControl1Change", &TFormZeb3D::PageControl1Change);
    Method("CBView3dClick", &TFormZeb3D::CBView3dClick);
    Method("CBOrthogonalClick", &TFormZeb3D::CBOrthogonalClick);
    Method("CBClipPointsClick", &TFormZeb3D::CBClipPointsClick);
    Method("EOrthoAngleChange", &TFormZeb3D::EOrthoAngleChange);
    Method("CBZoomTextChange", &TFormZeb3D::CBZoomTextChange);
    Method("ETextSizeChange", &TFormZeb3D::ETextSizeChange);
    Method("TB3DChange", &TFormZeb3D::TB3DChange);
    Method("SBZoomChange", &TFormZeb3D::SBZoomChange);
    Method("SBRotationChange", &TFormZeb3D::SBRotationChange);
    Method("SBElevationChange", &TFormZeb3D::SBElevationChange);
    Method("SBHOffsetChange", &TFormZeb3D::SBHOffsetChange);
    Method("SBVOffsetChange", &TFormZeb3D::SBVOffsetChange);
    Method("SBPerspecChange", &TFormZeb3D::SBPerspecChange);
    Method("LBRenderClick", &TFormZeb3D::LBRenderClick);
    Method("CBBufferedClick", &TFormZeb3D::CBBufferedClick);
    Method("CBTextQualityChange", &TFormZeb3D::CBTextQualityChange);
}

TFormZeb3D::TFormZeb3D(TComponent* owner) : TForm(owner)
{
    filling_ = true;  // the description's own values write nothing
    InitEditorForm(*this, "TFormZeb3D");
    filling_ = false;
}

void TFormZeb3D::Loaded()
{
    TForm::Loaded();
    TFormZeb3DControls::FindControls(*this);
}

// These three components can be freed elsewhere while the form lives, so each pointer is dropped
// as soon as its component reports removal.
void TFormZeb3D::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == canvasEditor_) canvasEditor_ = nullptr;
    if (component == views_) views_ = nullptr;
    if (component == panel_) panel_ = nullptr;
}

void TFormZeb3D::FormCreate(TObject*)
{
    SetAlign(alClient);
    // From here on UpdateEnabling brings the options tab to the front.
    frontOptions_ = true;
}

void TFormZeb3D::FormShow(TObject*)
{
    // A Tag of zero or one that holds another kind of object leaves panel_ as it was. Showing the
    // form again for the same panel skips the registration and just refills.
    if (auto* panel = dynamic_cast<TCustomZebPanel*>(reinterpret_cast<TObject*>(Tag())); panel && panel != panel_) {
        panel_ = panel;
        panel_->FreeNotification(this);
    }
    if (panel_) fillOptions();
}

// The gate for writing handlers: null while controls are being filled, and also when there is no
// panel. Handlers that test its result need no other check for either case.
TCustomZebPanel* TFormZeb3D::editable() const { return filling_ ? nullptr : panel_; }

void TFormZeb3D::repaint()
{
    if (panel_) panel_->Invalidate();
}

namespace {

bool isTrue3D(const TCustomZebPanel& panel) { return panel.Canvas3D() && panel.Canvas3D()->IsTrue3D(); }

// Goes by list order and returns null when no series is active; the cast in UpdateEnabling then
// fails and orthogonal stays allowed.
TChartSeries* firstActiveSeries(const TCustomAxisPanel& chart)
{
    const TChartSeriesList& list = chart.SeriesList();
    for (int i = 0; i < list.Count(); ++i)
        if (TChartSeries* s = list.GetSeriesAt(i); s->Active()) return s;
    return nullptr;
}

// A track bar wide enough for value: at most 32767 and half as far again as value.
void widenFor(TTrackBar& bar, int value)
{
    // With a maximum of 1000, a value of -1200 gives a range of -1800 to 1800, while 30000 would
    // give 45000 and is held at 32767. A range that already fits is never narrowed.
    const int magnitude = std::abs(value);
    if (magnitude <= bar.Max()) return;
    const int limit = std::min(32767, RoundHalfEven(magnitude * 1.5));
    bar.SetMax(limit);
    bar.SetMin(-limit);
}

}  // namespace

// Works out which controls apply, each one building on the last: orthogonal needs 3D, elevation
// needs 3D and either a true 3D canvas or a view that is not orthogonal, and rotation needs both
// of those controls enabled. An orthogonal view on an ordinary canvas thus leaves the angle
// editable but turns elevation and rotation off.
void TFormZeb3D::UpdateEnabling()
{
    if (!panel_) panel_ = dynamic_cast<TCustomZebPanel*>(reinterpret_cast<TObject*>(Tag()));
    if (!panel_) return;
    // Allowed unless three things meet: the canvas is not true 3D, the panel is a chart, and its
    // first active series is a pie.
    orthogonalAllowed_ = true;
    if (!isTrue3D(*panel_))
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(panel_))
            orthogonalAllowed_ = !dynamic_cast<TPieSeries*>(firstActiveSeries(*chart));
    if (frontOptions_ && PageControl1->ActivePage() != TabOptions) PageControl1->SetActivePage(TabOptions);
    const bool on = panel_->View3D();
    const TView3DOptions& view = *panel_->View3DOptions();
    CBOrthogonal->SetEnabled(on && orthogonalAllowed_);
    SBElevation->SetEnabled(on && (isTrue3D(*panel_) || !view.Orthogonal()));
    Label6->SetEnabled(SBElevation->Enabled());
    LElevation->SetEnabled(SBElevation->Enabled());
    SBRotation->SetEnabled(SBElevation->Enabled() && CBOrthogonal->Enabled());
    Label5->SetEnabled(SBRotation->Enabled());
    LRotation->SetEnabled(SBRotation->Enabled());
    EOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    UDOrthoAngle->SetEnabled(CBOrthogonal->Enabled());
    TB3D->SetEnabled(on);
}

// Copies the panel's settings into the controls; the caller makes sure panel_ is set. The guard
// puts filling_ back to its former value at the end, so fills may nest.
void TFormZeb3D::fillOptions()
{
    const TScopedValue guard(filling_, true);
    const TView3DOptions& view = *panel_->View3DOptions();
    CBView3d->SetChecked(panel_->View3D());
    // The 3D percentage and point clipping belong to charts, so their controls are hidden for any
    // other panel.
    auto* chart = dynamic_cast<TCustomAxisPanel*>(panel_);
    TB3D->SetVisible(chart != nullptr);
    Label3->SetVisible(chart != nullptr);
    CBClipPoints->SetVisible(chart != nullptr);
    if (chart) {
        TB3D->SetPosition(chart->Chart3DPercent());
        CBClipPoints->SetChecked(chart->ClipPoints());
    }
    // The limits are set before the positions below, since a track bar holds its position within
    // its range. An elevation of 90, for example, lies below the 270 minimum used without true 3D.
    if (isTrue3D(*panel_)) {
        SBRotation->SetFrequency(20);
        SBElevation->SetMin(0);
        SBElevation->SetFrequency(20);
    } else {
        SBRotation->SetFrequency(45);
        SBElevation->SetMin(270);
        SBElevation->SetFrequency(10);
    }
    SBZoom->SetPosition(view.Zoom());
    // The captions are written here as well as in the change handlers, because setting a bar to
    // the position it already has need not raise a change.
    LZoom->SetCaption(IntToStr(view.Zoom()) + "%");
    CBOrthogonal->SetChecked(view.Orthogonal());
    SBRotation->SetPosition(view.Rotation());
    LRotation->SetCaption(IntToStr(view.Rotation()));
    SBElevation->SetPosition(view.Elevation());
    LElevation->SetCaption(IntToStr(view.Elevation()));
    // Offsets can exceed the range of the bar, so it is widened first; otherwise the position
    // would be cut and no longer match the panel.
    widenFor(*SBHOffset, view.HorizOffset());
    SBHOffset->SetPosition(view.HorizOffset());
    LHOffset->SetCaption(IntToStr(view.HorizOffset()));
    widenFor(*SBVOffset, view.VertOffset());
    SBVOffset->SetPosition(view.VertOffset());
    LVOffset->SetCaption(IntToStr(view.VertOffset()));
    // The rows of the box follow the order of the enum, which CBZoomTextChange relies on when it
    // casts the row back.
    CBZoomText->SetItemIndex(view.ZoomText());
    ETextSize->SetEnabled(view.ZoomText() == ztManual);
    UDTextSize->SetEnabled(view.ZoomText() == ztManual);
    SBPerspec->SetPosition(view.Perspective());
    LPerspec->SetCaption(IntToStr(view.Perspective()));
    UDOrthoAngle->SetPosition(view.OrthoAngle());
    UDTextSize->SetPosition(view.FontZoom());
    UpdateEnabling();
}

void TFormZeb3D::CBView3dClick(TObject*)
{
    if (auto* p = editable()) {
        p->SetView3D(CBView3d->Checked());
        // Switching 3D changes which of the other controls apply, so the enabling is worked out
        // again from the panel's new state.
        UpdateEnabling();
    }
}

void TFormZeb3D::CBOrthogonalClick(TObject*)
{
    if (auto* p = editable()) {
        p->View3DOptions()->SetOrthogonal(CBOrthogonal->Checked());
        UpdateEnabling();
    }
}

void TFormZeb3D::CBClipPointsClick(TObject*)
{
    // A cast of null gives null, so this one test covers filling, a missing panel and a panel that
    // is not a chart.
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(editable())) chart->SetClipPoints(CBClipPoints->Checked());
}

void TFormZeb3D::EOrthoAngleChange(TObject*)
{
    // The number comes from the up-down control rather than from the text. Changes raised before
    // the form is showing write nothing.
    if (auto* p = editable(); p && Showing()) p->View3DOptions()->SetOrthoAngle(UDOrthoAngle->Position());
}

void TFormZeb3D::CBZoomTextChange(TObject*)
{
    const int index = CBZoomText->ItemIndex();
    auto* p = editable();
    // No selection gives -1, which must not reach the cast to the enum.
    if (!p || index < ztManual || index > ztAuto) return;
    p->View3DOptions()->SetZoomText(static_cast<TCanvasZoomText>(index));
    ETextSize->SetEnabled(index == ztManual);
    UDTextSize->SetEnabled(index == ztManual);
}

void TFormZeb3D::ETextSizeChange(TObject*)
{
    if (auto* p = editable(); p && Showing()) p->View3DOptions()->SetFontZoom(UDTextSize->Position());
}

void TFormZeb3D::TB3DChange(TObject*)
{
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(editable()); chart && Showing())
        chart->SetChart3DPercent(TB3D->Position());
}

// This and the next handlers share a pattern: the caption follows the bar even during a fill,
// while the write to the panel goes through editable() and is skipped then.
void TFormZeb3D::SBZoomChange(TObject*)
{
    LZoom->SetCaption(IntToStr(SBZoom->Position()) + "%");
    if (auto* p = editable()) p->View3DOptions()->SetZoom(SBZoom->Position());
}

void TFormZeb3D::SBRotationChange(TObject*)
{
    LRotation->SetCaption(IntToStr(SBRotation->Position()));
    if (auto* p = editable()) p->View3DOptions()->SetRotation(SBRotation->Position());
}

void TFormZeb3D::SBElevationChange(TObject*)
{
    LElevation->SetCaption(IntToStr(SBElevation->Position()));
    if (auto* p = editable()) p->View3DOptions()->SetElevation(SBElevation->Position());
}

void TFormZeb3D::SBHOffsetChange(TObject*)
{
    LHOffset->SetCaption(IntToStr(SBHOffset->Position()));
    if (auto* p = editable()) p->View3DOptions()->SetHorizOffset(SBHOffset->Position());
}

void TFormZeb3D::SBVOffsetChange(TObject*)
{
    LVOffset->SetCaption(IntToStr(SBVOffset->Position()));
    if (auto* p = editable()) p->View3DOptions()->SetVertOffset(SBVOffset->Position());
}

void TFormZeb3D::SBPerspecChange(TObject*)
{
    LPerspec->SetCaption(IntToStr(SBPerspec->Position()));
    if (auto* p = editable()) p->View3DOptions()->SetPerspective(SBPerspec->Position());
}

// ---- tabs ----

void TFormZeb3D::PageControl1Change(TObject*)
{
    if (!panel_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabViews) {
        // The samples are built on the first visit and kept. An empty gallery, left when the
        // series type was not registered, is tried again on the next visit.
        if (!views_ || views_->Charts().Count() == 0) buildViews();
        selectCurrentView();
    } else if (tab == TabRender) {
        if (TabRender->TabVisible()) fillRenderList();
    } else {
        // Coming back refills the options, since a view picked on the other tab changed the panel
        // without touching these controls.
        fillOptions();
    }
}

// ---- views ----

namespace {

struct SampleView {
    const char* title;
    bool view3D;
};

// The position in this table is the case number in shapeView, so entries and cases must be
// reordered together. The nine entries fill the 3 by 3 grid set in buildViews.
constexpr SampleView sampleViews[] = {{"Default", false},    {"2D", false},       {"Ortho Right", true},
                                      {"Ortho Left", true},  {"3D Front", true},  {"3D Right", true},
                                      {"3D Left", true},     {"Top", true},       {"Back", true}};

void setSeriesAxis(TCustomChart& chart, TVertAxis axis)
{
    for (int i = 0; i < chart.SeriesList().Count(); ++i) chart.SeriesList().GetSeriesAt(i)->SetVertAxis(axis);
}

// Applies what sets one sample apart from the common setup in buildViews, so it has to run after
// it. Index 0 falls to the default case, because selectCurrentView gives that chart the panel's
// own view.
void shapeView(TCustomChart& chart, int index)
{
    TView3DOptions& view = *chart.View3DOptions();
    switch (index) {
    case 1: chart.LeftAxis()->SetLabels(true); break;
    case 2: view.SetOrthogonal(true); break;
    // The counterpart of case 2: the right wall and the right axis take over from the left, and
    // the angle becomes 135.
    case 3:
        view.SetOrthogonal(true);
        chart.LeftWall()->SetVisible(false);
        chart.RightWall()->SetVisible(true);
        setSeriesAxis(chart, aRightAxis);
        chart.RightAxis()->SetZPosition(0);
        view.SetOrthoAngle(135);
        break;
    case 4:
        chart.LeftWall()->SetVisible(true);
        chart.RightWall()->SetVisible(true);
        chart.RightAxis()->SetZPosition(0);
        view.SetRotation(360);
        break;
    // Cases 5 and 6 turn the chart to opposite sides, with rotations of 300 and 45, so the visible
    // wall and the axis depth positions change over as well.
    case 5:
        chart.LeftWall()->SetVisible(true);
        chart.RightWall()->SetVisible(false);
        chart.RightAxis()->SetZPosition(100);
        view.SetRotation(300);
        break;
    case 6:
        chart.LeftWall()->SetVisible(false);
        chart.RightWall()->SetVisible(true);
        chart.RightAxis()->SetZPosition(0);
        chart.LeftAxis()->SetZPosition(100);
        view.SetRotation(45);
        break;
    // The elevation of 270 replaces the 360 that buildViews has just given to 3D samples.
    case 7:
        view.SetRotation(0);
        view.SetElevation(270);
        break;
    case 8:
        view.SetRotation(180);
        view.SetElevation(360);
        break;
    default: break;
    }
}

// Compares the five values that viewChosen copies; zoom, offsets and perspective play no part. The
// match is by number, so a rotation of 0 does not equal one of 360.
bool sameView(const TCustomZebPanel& a, const TCustomZebPanel& b)
{
    const TView3DOptions& x = *a.View3DOptions();
    const TView3DOptions& y = *b.View3DOptions();
    return a.View3D() == b.View3D() && x.Orthogonal() == y.Orthogonal() && x.OrthoAngle() == y.OrthoAngle() &&
           x.Rotation() == y.Rotation() && x.Elevation() == y.Elevation();
}

}  // namespace

void TFormZeb3D::buildViews()
{
    // While the gallery is being filled, its change event must not pass for a user's choice;
    // viewChosen returns as long as this flag is up.
    const TScopedValue guard(buildingViews_, true);
    // The gallery panel is made once, with this form as its owner, and reused if a later call has
    // to add the charts.
    if (!views_) {
        views_ = new TChartGalleryPanel(this);
        views_->FreeNotification(this);
        views_->SetNumCols(3);
        views_->SetNumRows(3);
        views_->SetSmooth(false);
        views_->SetDisplaySub(false);
        views_->SetFocusRotation(false);
        views_->SetView3D(false);
        views_->SetAlign(alClient);
        views_->SetParent(TabViews);
        views_->SetOnChangeChart([this](TObject* sender) { viewChosen(sender); });
    }
    // The samples are drawn with the same canvas class as the panel, so they look as the panel
    // would.
    views_->SetGalleryCanvasClass(panel_->Canvas3D() ? &panel_->Canvas3D()->ClassType() : nullptr);
    const TZebSeriesType* type = RegisteredSeriesTypes().FindSeriesType(TFastLineSeries::StaticClass());
    if (!type) return;
    for (int i = 0; i < static_cast<int>(std::size(sampleViews)); ++i) {
        TGalleryChart* chart = views_->AddGalleryChart(*type);
        // Repainting is off while the chart is put together and comes back on after shapeView,
        // which avoids drawing half-made states.
        chart->SetAutoRepaint(false);
        chart->BackWall()->SetTransparent(false);
        chart->Walls().SetAllSizes(5);
        for (int s = 0; s < chart->SeriesList().Count(); ++s) chart->SeriesList().GetSeriesAt(s)->ResetPointLists();
        chart->Title()->Lines()->Clear();
        chart->Title()->Lines()->Add(sampleViews[i].title);
        chart->SetView3D(sampleViews[i].view3D);
        // The shared start for 3D samples: not orthogonal, series on both vertical axes, elevation
        // 360. The 2D samples skip it.
        if (sampleViews[i].view3D) {
            chart->View3DOptions()->SetOrthogonal(false);
            setSeriesAxis(*chart, aBothVertAxis);
            chart->View3DOptions()->SetElevation(360);
            chart->LeftAxis()->SetLabels(true);
        }
        shapeView(*chart, i);
        chart->SetAutoRepaint(true);
    }
    views_->ResizeCharts();
}

// The first sample takes over the panel's options and 3D state, so that it stands for the current
// settings. The guard keeps the selection made here from being written back to the panel.
void TFormZeb3D::selectCurrentView()
{
    if (!views_ || views_->Charts().Count() == 0) return;
    const TScopedValue guard(buildingViews_, true);
    TGalleryChart* first = views_->GetChart(0);
    first->View3DOptions()->Assign(panel_->View3DOptions());
    first->SetView3D(panel_->View3D());
    TGalleryChart* found = nullptr;
    for (int i = 0; i < views_->Charts().Count() && !found; ++i)
        if (sameView(*views_->GetChart(i), *panel_)) found = views_->GetChart(i);
    views_->SetSelectedChart(found);
}

// Copies the angles and the 3D switch, leaving the panel's zoom, offsets and perspective alone.
// Picking "Top" turns 3D on and orthogonal off, with rotation 0 and elevation 270.
void TFormZeb3D::viewChosen(TObject*)
{
    TGalleryChart* chosen = views_ ? views_->SelectedChart() : nullptr;
    if (buildingViews_ || !chosen || !panel_) return;
    const TView3DOptions& from = *chosen->View3DOptions();
    TView3DOptions& to = *panel_->View3DOptions();
    panel_->SetView3D(chosen->View3D());
    to.SetOrthogonal(from.Orthogonal());
    to.SetOrthoAngle(from.OrthoAngle());
    to.SetRotation(from.Rotation());
    to.SetElevation(from.Elevation());
}

// ---- render ----

void TFormZeb3D::fillRenderList()
{
    const TScopedValue guard(filling_, true);
    LBRender->Items()->Clear();
    const TCanvasClassList* classes = CanvasClassList();
    const TMetaClass* current = panel_->Canvas3D() ? &panel_->Canvas3D()->ClassType() : nullptr;
    for (std::size_t i = 0; classes && i < classes->size(); ++i) {
        const TMetaClass* cls = (*classes)[i];
        // The anti-alias tool's canvas draws only through its tool.
        if (cls->ClassName() == "TAntiAliasCanvas" && cls != current) continue;
        String description;
        // The canvas in use is asked for its description directly. For any other class an instance
        // is created just to ask it and freed at once.
        if (cls == current) {
            description = panel_->Canvas3D()->GetDescription();
        } else if (auto* sample = dynamic_cast<TCanvas3D*>(cls->CreateInstance(nullptr))) {
            description = sample->GetDescription();
            TObject::Free(sample);
        }
        // The row object is the class index packed into a pointer and must never be followed. It
        // is needed because a skipped class shifts the rows: with index 1 left out, row 1 holds
        // index 2.
        const int row = LBRender->Items()->AddObject(description.empty() ? cls->ClassName() : description,
                                                     reinterpret_cast<TObject*>(static_cast<std::intptr_t>(i)));
        if (cls == current) LBRender->SetItemIndex(row);
    }
    // With the current class selected this call returns without replacing the canvas, so the
    // settings panel is filled by a call of its own.
    LBRenderClick(LBRender);
    fillRenderPanel();
}

// Swaps the panel's canvas for one of the clicked class. Clicking the class in use does nothing,
// which keeps the settings of the present canvas.
void TFormZeb3D::LBRenderClick(TObject*)
{
    const TCanvasClassList* classes = CanvasClassList();
    const int row = LBRender->ItemIndex();
    if (!panel_ || !classes || row < 0) return;
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(LBRender->Items()->Objects(row)));
    if (index >= classes->size()) return;
    const TMetaClass* cls = (*classes)[index];
    if (panel_->Canvas3D() && &panel_->Canvas3D()->ClassType() == cls) return;
    {
        // The block limits the wait cursor to the swap; it ends before the settings panel is
        // rebuilt.
        HourGlass wait;
        panel_->ReplaceCanvas(static_cast<TCanvas3D*>(cls->CreateInstance(nullptr)));
    }
    fillRenderPanel();
}

// Shows the settings for the panel's canvas in one of three ways: the editor form the canvas
// names, the built-in GDI controls, or nothing. It runs again after each swap, because an editor
// belongs to one canvas.
void TFormZeb3D::fillRenderPanel()
{
    const TScopedValue guard(filling_, true);
    PanelGDI->SetVisible(false);
    // The old editor was given the earlier canvas as its Tag, so it goes before a new one is made.
    if (canvasEditor_) {
        TObject::Free(canvasEditor_);
        canvasEditor_ = nullptr;
    }
    TCanvas3D* canvas = panel_ ? panel_->Canvas3D() : nullptr;
    if (!canvas) return;
    const String editorClass = canvas->GetEditorClassName();
    const TMetaClass* cls = editorClass.empty() ? nullptr : FindControlGroupClass(editorClass);
    if (auto* form = cls ? dynamic_cast<TCustomForm*>(cls->CreateInstance(this)) : nullptr) {
        canvasEditor_ = form;
        canvasEditor_->FreeNotification(this);
        if (auto* gdiPlus = dynamic_cast<TGDIPlusEditor*>(form)) gdiPlus->SetPanel(panel_);
        form->SetAlign(alClient);
        EmbedEditorForm(*form, *PanelRender, reinterpret_cast<std::int64_t>(canvas));
        LocalizeControl(*form);
        return;
    }
    auto* gdi = dynamic_cast<TZebCanvas3D*>(canvas);
    // The cast would also accept derived canvases; comparing the class itself keeps the built-in
    // controls for TZebCanvas3D alone.
    if (!gdi || &canvas->ClassType() != &TZebCanvas3D::StaticClass()) return;
    PanelGDI->SetVisible(true);
    CBBuffered->SetChecked(gdi->GetBuffered());
    // The row numbers here must agree with byRow in CBTextQualityChange, which turns a row back
    // into a quality.
    switch (gdi->TextQuality()) {
    case TZebFontQuality::fqBest: CBTextQuality->SetItemIndex(0); break;
    case TZebFontQuality::fqDefault: CBTextQuality->SetItemIndex(1); break;
    case TZebFontQuality::fqClearType: CBTextQuality->SetItemIndex(2); break;
    case TZebFontQuality::fqNormal: CBTextQuality->SetItemIndex(3); break;
    }
}

void TFormZeb3D::CBBufferedClick(TObject*)
{
    auto* p = editable();
    // A panel may have no canvas yet, which editable() does not check.
    if (!p || !p->Canvas3D()) return;
    p->Canvas3D()->SetBuffered(CBBuffered->Checked());
    repaint();
}

void TFormZeb3D::CBTextQualityChange(TObject*)
{
    auto* p = editable();
    auto* gdi = p ? dynamic_cast<TZebCanvas3D*>(p->Canvas3D()) : nullptr;
    if (!gdi) return;
    // The inverse of the switch in fillRenderPanel: row 2, for instance, is fqClearType in both.
    static constexpr TZebFontQuality byRow[] = {TZebFontQuality::fqBest, TZebFontQuality::fqDefault,
                                                TZebFontQuality::fqClearType, TZebFontQuality::fqNormal};
    const int row = CBTextQuality->ItemIndex();
    // Keeps the index within the four entries; -1 means that nothing is selected.
    if (row < 0 || row > 3) return;
    gdi->SetTextQuality(byRow[row]);
    repaint();
}

void RegisterView3DPage() { RegisterInControlGroup(TFormZeb3D::StaticClass()); }
