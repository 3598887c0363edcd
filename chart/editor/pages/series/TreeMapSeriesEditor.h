#pragma once
// The tree map page: the organisation page with its spacing, the tiling, text alignment and
// colouring of the map, each item's value, and the palette's "Grid 3D" page made once.
#include "chart/editor/pages/series/OrgSeriesEditor.h"
#include "chart/editor/pages/series/TreeMapSeriesEditor.form.h"

class TGrid3DSeriesEditor;

class TTreeMapSeriesEditor : public TOrgSeriesEditor, public TTreeMapSeriesEditorControls {
    TV_CLASS(TTreeMapSeriesEditor, TOrgSeriesEditor)
public:
    explicit TTreeMapSeriesEditor(TComponent* owner);

    TGrid3DSeriesEditor* PalettePage() const { return palettePage_; }
    void RefreshItemControls() override;

    void FormShow(TObject* Sender);
    void EValueChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGrid3DSeriesEditor* palettePage_ = nullptr;  // with free notification
};

void StartTreeMapSeriesEditorUnit();
