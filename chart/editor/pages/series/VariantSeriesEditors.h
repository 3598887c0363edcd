#pragma once
// The pages of the bar join and line point series: the bar page with the join pen, the pointer
// page with the lines pen.
#include "chart/editor/pages/series/BarJoinEditor.form.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/LinePointEditor.form.h"
#include "chart/editor/pages/series/PointerEditor.h"


class TBarJoinEditor : public TBarSeriesEditor, public TBarJoinEditorControls {
    TV_CLASS(TBarJoinEditor, TBarSeriesEditor)
public:
    explicit TBarJoinEditor(TComponent* owner);

    void FormShow(TObject* Sender);


protected:
    void Loaded() override;
};

class TLinePointEditor : public TSeriesPointerEditor, public TLinePointEditorControls {
    TV_CLASS(TLinePointEditor, TSeriesPointerEditor)
public:
    explicit TLinePointEditor(TComponent* owner);

    void FormShow(TObject* Sender) override;


protected:
    void Loaded() override;
};

void StartVariantSeriesEditorsUnit();
