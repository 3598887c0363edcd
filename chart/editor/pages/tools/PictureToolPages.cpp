/*
 * Puts the editor pages of the arrow, magnify, anti-alias and 3-D text tools into the control
 * group, then registers their gallery demos.
 */
#include "chart/editor/pages/tools/PictureToolPages.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/tools/AntiAliasEditor.h"
#include "chart/editor/pages/tools/ArrowToolEditor.h"
#include "chart/editor/pages/tools/MagnifyToolEditor.h"
#include "chart/editor/pages/tools/PictureToolDemos.h"
#include "chart/editor/pages/tools/Text3DEditor.h"

void RegisterPictureToolPages()
{
    RegisterInControlGroup(TArrowToolEditor::StaticClass());
    RegisterInControlGroup(TMagnifyToolEditor::StaticClass());
    RegisterInControlGroup(TAntiAliasEditor::StaticClass());
    RegisterInControlGroup(TText3DEditor::StaticClass());
    RegisterPictureToolDemos();
}

// Undoes just the demo step; the four page classes are not unregistered here.
void StopPictureToolPages() { UnregisterPictureToolDemos(); }
