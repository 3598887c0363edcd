/*
 * Edits the settings that circled series have in common, on a page that other series pages add as
 * a tab. FormShow loads the controls with writing held back and embeds the shadow and emboss
 * editors once; after that each control's handler writes to the series, or to its chart for 3-D.
 * Each radius has a number box and an automatic check box that follow one another, with 0 as the
 * automatic value.
 */
#include "chart/editor/pages/series/CircledSeriesEditor.h"

#include "chart/canvas/Shadow.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/series/CircledSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TCircledSeriesEditor)
{
    Method("FormShow", &TCircledSeriesEditor::FormShow);
    Method("CB3DClick", &TCircledSeriesEditor::CB3DClick);
    Method("SEXRadiusChange", &TCircledSeriesEditor::SEXRadiusChange);
    Method("SEYRadiusChange", &TCircledSeriesEditor::SEYRadiusChange);
    Method("CBAutoXRClick", &TCircledSeriesEditor::CBAutoXRClick);
    Method("CBAutoYRClick", &TCircledSeriesEditor::CBAutoYRClick);
    Method("TBRotationChange", &TCircledSeriesEditor::TBRotationChange);
}

TCircledSeriesEditor::TCircledSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TCircledSeriesEditor");
}

TCircledSeries* TCircledSeriesEditor::writable() const { return Showing() ? Writable<TCircledSeries>() : nullptr; }

void TCircledSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TCircledSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CBCircled, "Circled");
    Bindings().Bind(CBUniqueRadius, "UniqueCustomRadius");
}

void TCircledSeriesEditor::SubjectFreed()
{
    // With the series gone there is nothing left to edit, so the whole page control is disabled.
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TCircledSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCircledSeries>();
    if (!series) return;
    // Lasts until the method returns, so it also covers the steps outside ReadSubject.
    const auto hold = HoldWrites();
    SetAlign(alClient);
    ReadSubject(series, [&] {
        TCustomAxisPanel* chart = series->ParentChart();
        CB3D->SetEnabled(chart != nullptr);
        if (chart) CB3D->SetChecked(chart->View3D());
        TBRotation->SetPosition(series->RotationAngle());
        LRotation->SetCaption(IntToStr(series->RotationAngle()));
        UDX->SetPosition(series->CustomXRadius());
        UDY->SetPosition(series->CustomYRadius());
        // A custom radius of 0 stands for automatic: 0 ticks the box, 40 leaves it clear.
        CBAutoXR->SetChecked(series->CustomXRadius() == 0);
        CBAutoYR->SetChecked(series->CustomYRadius() == 0);
    });
    if (TabShadow->ControlCount() == 0) EmbedShadowEditor(series->Shadow(), *TabShadow);
    if (TabEmboss->ControlCount() == 0) EmbedShadowEditor(series->Emboss(), *TabEmboss);
    LocalizeControl(*this);
}

void TCircledSeriesEditor::CB3DClick(TObject*)
{
    // The 3-D view belongs to the chart, so this changes the whole chart and needs a series that
    // is in one. Unlike the other handlers it does not ask whether the page is showing.
    if (auto* s = Writable<TCircledSeries>(); s && s->ParentChart()) s->ParentChart()->SetView3D(CB3D->Checked());
}

void TCircledSeriesEditor::radiusChanged(TUpDown& upDown, TCheckBox& automatic, bool horizontal)
{
    auto* s = writable();
    if (!s) return;
    const int radius = upDown.Position();
    if (horizontal)
        s->SetCustomXRadius(radius);
    else
        s->SetCustomYRadius(radius);
    // The box is only following the number here; the hold keeps its click handler from treating
    // the change as the user's.
    const auto hold = HoldWrites();
    automatic.SetChecked(radius == 0);
}

void TCircledSeriesEditor::SEXRadiusChange(TObject*) { radiusChanged(*UDX, *CBAutoXR, true); }

void TCircledSeriesEditor::SEYRadiusChange(TObject*) { radiusChanged(*UDY, *CBAutoYR, false); }

void TCircledSeriesEditor::CBAutoXRClick(TObject*)
{
    // Ticking sets the number to 0 and leaves the storing to the radius handler. Unticking changes
    // nothing by itself: the radius stays 0 until another number is entered.
    if (!Reading() && CBAutoXR->Checked()) UDX->SetPosition(0);
}

void TCircledSeriesEditor::CBAutoYRClick(TObject*)
{
    if (!Reading() && CBAutoYR->Checked()) UDY->SetPosition(0);
}

void TCircledSeriesEditor::TBRotationChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetRotationAngle(TBRotation->Position());
    // Not reached while the page is being filled, because writable() is nullptr then; FormShow
    // therefore sets this caption itself.
    LRotation->SetCaption(IntToStr(TBRotation->Position()));
}

TCircledSeriesEditor* AddCircledEditorTab(TControl& page, TCircledSeries* series)
{
    TComponent* control = page.Parent() ? static_cast<TComponent*>(page.Parent()) : &page;
    return static_cast<TCircledSeriesEditor*>(
        AddSeriesEditorTab(control, TCircledSeriesEditor::StaticClass(), series, "Circled", 1));
}

void StartCircledSeriesEditorUnit() { RegisterClass(TCircledSeriesEditor::StaticClass()); }
