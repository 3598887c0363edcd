/*
 * Gathers the registration of the frame, banner, fader and link pages into one call, so a caller
 * needs none of their headers.
 */
#include "chart/editor/pages/tools/DisplayToolPages.h"

#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/tools/BannerEditor.h"
#include "chart/editor/pages/tools/FaderEditor.h"
#include "chart/editor/pages/tools/FrameToolEditor.h"
#include "chart/editor/pages/tools/LinkToolEditor.h"

void RegisterDisplayToolPages()
{
    RegisterFrameToolEditor();
    RegisterBannerEditor();
    RegisterFaderEditor();
    RegisterLinkToolEditor();
}
