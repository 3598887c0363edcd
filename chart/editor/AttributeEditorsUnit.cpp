#include "chart/editor/AttributeEditorsUnit.h"

#include "chart/editor/GradientEditor.h"

void StartAttributeEditorsUnit() { RegisterGradientEditor(); }

void StopAttributeEditorsUnit() {}
