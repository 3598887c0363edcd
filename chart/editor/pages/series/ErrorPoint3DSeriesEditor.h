#pragma once
// The 3-D error point page: the 2-D page's settings with six error pens (the 2-D four, front and
// back).
#include "chart/editor/pages/series/ErrorPointPageBase.h"

class TErrorPoint3DSeriesEditor : public TErrorPointPageBase {
    TV_CLASS(TErrorPoint3DSeriesEditor, TErrorPointPageBase)
public:
    explicit TErrorPoint3DSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
};

void StartErrorPoint3DSeriesEditorUnit();
