/*
 * Keeps the outline and hover settings of a highlighted chart element together with its selected
 * and hovered indexes. The hover settings live in a child shape owned here; Assign and SetHover
 * copy into it, so the pointer that Hover() gives out stays the same for the object's lifetime. A
 * changed index reaches the chart through repaintOwner, which asks the owner to redraw.
 */
#include "chart/core/ZebSelected.h"

#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZebPanel.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TZebHover) {}

TV_PUBLISHED(TZebSelected)
{
    Prop("Hover", &TZebSelected::Hover, &TZebSelected::SetHover);
}

TZebHover::TZebHover(TCustomZebPanel* panel) : TCustomTextShape(panel)
{
    Font()->SetColor(clRed);
    Pen()->SetColor(TZebCanvas::ColorWithAlpha(clRed, 128));
    Pen()->SetWidth(3);
}

TZebSelected::TZebSelected(TPersistent* owner) : owner_(owner)
{
    PresetVisible(false);
    Pen()->SetColor(clRed);
    Pen()->SetWidth(2);
    hover_ = std::make_unique<TZebHover>();
}

TZebSelected::~TZebSelected() = default;

void TZebSelected::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TZebSelected*>(source)) hover_->Assign(other->hover_.get());
    TCustomTextShape::Assign(source);
}

void TZebSelected::SetHover(TZebHover* value) { hover_->Assign(value); }

void TZebSelected::SetHoverIndex(int value)
{
    // The index is stored even while the hover highlight is hidden; just the repaint is skipped.
    if (AssignIfChanged(hoverIndex_, value) && hover_->Visible()) repaintOwner();
}

void TZebSelected::SetSelectedIndex(int value)
{
    if (AssignIfChanged(selectedIndex_, value) && Visible()) repaintOwner();
}

void TZebSelected::repaintOwner()
{
    // A null owner fails all three casts, so nothing is repainted.
    if (auto* element = dynamic_cast<TCustomChartElement*>(owner_))
        element->InvalidateChart();
    else if (auto* shape = dynamic_cast<TZebCustomShapeBrushPen*>(owner_))
        shape->InvalidateChart();
    else if (auto* panel = dynamic_cast<TCustomZebPanel*>(owner_))
        panel->Invalidate();
}
