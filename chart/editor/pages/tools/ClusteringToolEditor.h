#pragma once
// The clustering tool's page: how clusters look, how they are computed (method, distance,
// linkage and each method's figures), the clusters found with their figures, and the formats.
#include "chart/editor/pages/tools/ClusteringToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TClusteringTool;

class TClusteringToolEditor : public TSeriesToolEditor, public TClusteringToolEditorControls {
    TV_CLASS(TClusteringToolEditor, TSeriesToolEditor)
public:
    explicit TClusteringToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ECountChange(TObject* Sender);
    void ELambdaChange(TObject* Sender);
    void EQTMinChange(TObject* Sender);
    void LBClustersClick(TObject* Sender);
    void Button4Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageFormatChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    void methodControls();
    void refreshClusters();
    int countShown() const;

    void distanceControls();
    TClusteringTool* clustering() const;
};

void RegisterClusteringToolEditor();
