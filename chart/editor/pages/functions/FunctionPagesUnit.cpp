#include "chart/core/ControlRoutines.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/pages/functions/BaseFunctionEditor.h"
#include "chart/editor/pages/functions/ExcelSourceForm.h"
#include "chart/editor/pages/functions/FunctionOptionPages.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "platform/classes/ClassRegistry.h"

namespace {
TUnitStarts functionPagesStarts;
}

void StartFunctionPagesUnit()
{
    if (!functionPagesStarts.First()) return;
    // The series form finds the function page by name.
    RegisterInControlGroup(TZebFuncEditor::StaticClass());
    StartBaseFunctionEditorUnit();
    StartFunctionOptionPagesUnit();
    StartExcelSourceFormUnit();
}

// Page units register only: their classes stay known.
void StopFunctionPagesUnit() { functionPagesStarts.Last(); }
