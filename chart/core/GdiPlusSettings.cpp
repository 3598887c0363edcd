/*
 * Switches a panel between the plain canvas and the GDI+ canvas, and provides a panel whose
 * content is drawn by an event. TZebGDIPlus keeps the settings itself and copies them to the
 * panel's canvas when one changes or a new GDI+ canvas goes in, so they outlast a canvas. A change
 * of Active or of the panel ends in applyActivity, which installs the fitting canvas. TDraw3D
 * prepares background and projection, then calls OnPaint. StartGdiPlusUnit makes the classes known
 * by registering them.
 */
#include "chart/core/GdiPlusSettings.h"

#include <utility>

#include "chart/canvas/CanvasServices.h"
#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/StandardProps.h"

TV_PUBLISHED(TZebGDIPlus)
{
    Prop("Active", &TZebGDIPlus::Active, &TZebGDIPlus::SetActive);
    Prop("Antialias", &TZebGDIPlus::Antialias, &TZebGDIPlus::SetAntialias);
    PropEnum("AntiAliasText", &TZebGDIPlus::AntiAliasText, &TZebGDIPlus::SetAntiAliasText, gpfDefault,
             TGDIPlusFontQualityNames)
        .NoDefault();
    Prop("Scale", &TZebGDIPlus::Scale, &TZebGDIPlus::SetScale, 1.0f).Stored(&TZebGDIPlus::IsScaleStored);
    Prop("ZebPanel", &TZebGDIPlus::ZebPanel, &TZebGDIPlus::SetZebPanel);
}

TV_PUBLISHED(TDraw3D)
{
    PublishStandardProps(*this);
    Prop("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false);
    Prop("Locked", &TDraw3D::Locked, &TDraw3D::SetLocked, false);
    Prop("OnDockDrop", &TWinControl::OnDockDrop, &TWinControl::SetOnDockDrop);
    Prop("OnDockOver", &TWinControl::OnDockOver, &TWinControl::SetOnDockOver);
    Prop("OnEndDock", &TControl::OnEndDock, &TControl::SetOnEndDock);
    Prop("OnGetSiteInfo", &TWinControl::OnGetSiteInfo, &TWinControl::SetOnGetSiteInfo);
    Prop("OnStartDock", &TControl::OnStartDock, &TControl::SetOnStartDock);
    Prop("OnUnDock", &TWinControl::OnUnDock, &TWinControl::SetOnUnDock);
    Prop("OnPaint", &TDraw3D::OnPaint, &TDraw3D::SetOnPaint);
    PropCursor("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor, crDrag);
    PropEnum("DragKind", &TControl::DragKind, &TControl::SetDragKind, dkDrag, TDragKindNames);
    Prop("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag);
}

void TDraw3D::Assign(TPersistent* source)
{
    // A source of another class skips these fields but still reaches the inherited Assign.
    if (auto* other = dynamic_cast<TDraw3D*>(source)) {
        locked_ = other->locked_;
        SetDragCursor(other->DragCursor());
        SetDragKind(other->DragKind());
    }
    TCustomZebPanelExtended::Assign(source);
}

// ---- settings component ----

TZebGDIPlus::TZebGDIPlus(TComponent* owner) : TComponent(owner) {}

void TZebGDIPlus::BeforeDestruction()
{
    // Must come before the panel is let go: detach finds the canvas through panel_ and would do
    // nothing once that is null.
    detach();
    SetZebPanel(nullptr);
    TComponent::BeforeDestruction();
}

// Null without a panel and also while the panel has a canvas of another kind, so callers must test
// the result.
TGDIPlusCanvas* TZebGDIPlus::GetCanvas() const
{
    return panel_ ? dynamic_cast<TGDIPlusCanvas*>(panel_->Canvas3D()) : nullptr;
}

void TZebGDIPlus::SetActive(bool value)
{
    // Without a panel the value is only remembered; SetZebPanel applies it when a panel is
    // assigned.
    if (AssignIfChanged(active_, value)) applyActivity();
}

void TZebGDIPlus::SetAntialias(bool value)
{
    if (AssignIfChanged(antialias_, value)) pushSettings();
}

void TZebGDIPlus::SetAntiAliasText(TGDIPlusFontQuality value)
{
    if (AssignIfChanged(antiAliasText_, value)) pushSettings();
}

void TZebGDIPlus::SetScale(float value)
{
    if (AssignIfChanged(scale_, value)) pushSettings();
}

void TZebGDIPlus::SetZebPanel(TCustomZebPanel* value)
{
    if (value == panel_) return;
    // The old panel is let go (and given its plain canvas back) before the new one is held.
    if (TCustomZebPanel* old = panel_) {
        old->RemoveFreeNotification(this);
        // Only a GDI+ canvas is replaced; a canvas of another kind stays as it is.
        if (dynamic_cast<TGDIPlusCanvas*>(old->Canvas3D())) old->ReplaceCanvas(new TZebCanvas3D);
    }
    // Set before applyActivity, which works on panel_. Letting the panel go also clears active_,
    // so a panel assigned later starts inactive unless Active is set again.
    panel_ = value;
    if (panel_)
        panel_->FreeNotification(this);
    else
        active_ = false;
    applyActivity();
}

void TZebGDIPlus::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The panel may be freed before this component; dropping it here keeps panel_ from dangling.
    if (operation == opRemove && component == panel_) SetZebPanel(nullptr);
}

void TZebGDIPlus::applyActivity()
{
    if (!panel_) return;
    if (active_) {
        auto* canvas = new TGDIPlusCanvas;
        // The buffering choice is read from the old canvas before ReplaceCanvas, so that switching
        // does not change it.
        if (TCanvas3D* current = panel_->Canvas3D()) canvas->SetBuffered(current->GetBuffered());
        panel_->ReplaceCanvas(canvas);
        // Only possible after ReplaceCanvas, since pushSettings looks up the canvas through the
        // panel.
        pushSettings();
        canvas->SetSettingsComponent(this);
        canvas->GetGraphics();
        return;
    }
    detach();
    // Tested so that a panel already on a plain canvas keeps it.
    if (GetCanvas()) panel_->ReplaceCanvas(new TZebCanvas3D);
}

void TZebGDIPlus::pushSettings()
{
    TGDIPlusCanvas* canvas = GetCanvas();
    // With no GDI+ canvas in place the values just stay in the fields until applyActivity pushes
    // them.
    if (!canvas) return;
    canvas->SetAntiAlias(antialias_);
    canvas->SetAntiAliasText(antiAliasText_);
    canvas->SetScale(scale_);
}

void TZebGDIPlus::detach()
{
    // The link is cleared only if it points to this component, so another one's link to the same
    // canvas survives.
    if (TGDIPlusCanvas* canvas = GetCanvas(); canvas && canvas->SettingsComponent() == this)
        canvas->SetSettingsComponent(nullptr);
}

// ---- free-drawing panel ----

void TDraw3D::DrawChart(const TRect& rect)
{
    TCanvas3D& c = *Canvas3D();
    const bool saved = AutoRepaint();
    SetAutoRepaint(false);
    try {
        // A canvas that is not true 3D gets its background before the projection is set up; a true
        // 3D one gets it afterwards, with the chart area widened to the whole rectangle.
        if (!c.IsTrue3D()) PaintPanelBackground(rect);
        NormalizeChartRect();
        SetDepth3D(100);
        c.SetupProjection(100, rect, ChartRect());
        if (c.IsTrue3D()) {
            SetChartRect(rect);
            PaintPanelBackground(rect);
        }
        // With keepState_ set, pen, brush and font carry over into the handler and out of it
        // again.
        if (!keepState_) c.ResetDrawingState();
        // The handler gets a copy, so its changes to the rectangle do not reach the caller's.
        TRect r = rect;
        FirePaintEvent(r);
        if (Zoom()->Active()) PaintZoomFrame();
        if (!keepState_) c.ResetDrawingState();
        if (OnAfterDraw()) OnAfterDraw()(this);
    } catch (...) {
        // Restored on this way out too, or a throwing handler would leave automatic repainting
        // switched off.
        SetAutoRepaint(saved);
        throw;
    }
    SetAutoRepaint(saved);
}

void TDraw3D::FirePaintEvent(TRect& rect)
{
    if (onPaint_) onPaint_(this, rect);
}

// ---- the unit ----

void StartGdiPlusUnit()
{
    ActivateControlClassGroup();
    RegisterClasses({&TZebGDIPlus::StaticClass(), &TDraw3D::StaticClass()});
    RegisterCanvasClass(TGDIPlusCanvas::StaticClass());
}

void StopGdiPlusUnit() { UnregisterCanvasClass(TGDIPlusCanvas::StaticClass()); }
