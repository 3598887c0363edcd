#include "chart/editor/pages/tools/DisplayToolPages.h"

#include "chart/editor/pages/tools/BannerEditor.h"
#include "chart/editor/pages/tools/FaderEditor.h"
#include "chart/editor/pages/tools/FrameToolEditor.h"
#include "chart/editor/pages/tools/LinkToolEditor.h"

void TvRegisterResources_chartdisplaytoolpages();

void RegisterDisplayToolPageResources()
{
    static const bool registered = (TvRegisterResources_chartdisplaytoolpages(), true);
    (void)registered;
}

void RegisterDisplayToolPages()
{
    RegisterFrameToolEditor();
    RegisterBannerEditor();
    RegisterFaderEditor();
    RegisterLinkToolEditor();
}
