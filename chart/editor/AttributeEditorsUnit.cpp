#include "chart/editor/AttributeEditorsUnit.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"

void StartAttributeEditorsUnit()
{
    RegisterGradientEditor();
    RegisterPenDialog();
    RegisterBrushDialog();
}

void StopAttributeEditorsUnit() {}
