/*
 * Registers the gradient, pen, brush and filter dialogs and points the filters hook at
 * EditFilters; stopping clears the hook but leaves the registrations.
 */
#include "chart/editor/AttributeEditorsUnit.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/io/ZebBmpOptions.h"

void StartAttributeEditorsUnit()
{
    RegisterGradientEditor();
    RegisterPenDialog();
    RegisterBrushDialog();
    RegisterFiltersEditor();
    EditFiltersHook() = &EditFilters;
}

void StopAttributeEditorsUnit() { EditFiltersHook() = nullptr; }
