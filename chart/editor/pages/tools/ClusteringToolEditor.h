#pragma once
// The clustering tool's page: how clusters look, how they are computed (method, distance,
// linkage and each method's figures), the clusters found with their figures, and the formats.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButton;
class TCheckBox;
class TClusteringTool;
class TEdit;
class TListBox;
class TMemo;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TClusteringToolEditor : public TSeriesToolEditor {
    TV_CLASS(TClusteringToolEditor, TSeriesToolEditor)
public:
    explicit TClusteringToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBBoundsClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBMethodChange(TObject* Sender);
    void CBDistanceChange(TObject* Sender);
    void CBLinkageChange(TObject* Sender);
    void ECountChange(TObject* Sender);
    void ELambdaChange(TObject* Sender);
    void EQTMinChange(TObject* Sender);
    void EQTMaxChange(TObject* Sender);
    void LBClustersClick(TObject* Sender);
    void Button4Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageFormatChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabCalc = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabFormat = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TCheckBox* CBBounds = nullptr;
    TTrackBar* TBTransp = nullptr;
    TComboBox* CBMethod = nullptr;
    TComboBox* CBDistance = nullptr;
    TComboBox* CBLinkage = nullptr;
    TEdit* ECount = nullptr;
    TLabel* LLambda = nullptr;
    TEdit* ELambda = nullptr;
    TEdit* EQTMin = nullptr;
    TEdit* EQTMax = nullptr;
    TLabel* LDepth = nullptr;
    TEdit* EDepth = nullptr;
    TUpDown* UDDepth = nullptr;
    TListBox* LBClusters = nullptr;
    TMemo* Memo1 = nullptr;
    TPageControl* PageFormat = nullptr;
    TTabSheet* TabCentroids = nullptr;
    TTabSheet* TabCenter = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TButton* Button4 = nullptr;

protected:
    void Loaded() override;

private:
    void methodControls();
    void refreshClusters();
    int countShown() const;

    TClusteringTool* clustering_ = nullptr;
    bool loading_ = false;
};

void RegisterClusteringToolEditor();
