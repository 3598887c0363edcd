#include "chart/editor/pages/tools/ClusteringToolEditor.h"

#include "chart/clustering/Clustering.h"
#include "chart/core/ChartException.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/ClusterTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TClusteringToolEditor)
{
    Method("FormCreate", &TClusteringToolEditor::FormCreate);
    Method("FormShow", &TClusteringToolEditor::FormShow);
    Method("CBMethodChange", &TClusteringToolEditor::CBMethodChange);
    Method("CBDistanceChange", &TClusteringToolEditor::CBDistanceChange);
    Method("ECountChange", &TClusteringToolEditor::ECountChange);
    Method("ELambdaChange", &TClusteringToolEditor::ELambdaChange);
    Method("EQTMinChange", &TClusteringToolEditor::EQTMinChange);
    Method("EQTMaxChange", &TClusteringToolEditor::EQTMaxChange);
    Method("LBClustersClick", &TClusteringToolEditor::LBClustersClick);
    Method("Button4Click", &TClusteringToolEditor::Button4Click);
    Method("PageControl1Change", &TClusteringToolEditor::PageControl1Change);
    Method("PageFormatChange", &TClusteringToolEditor::PageFormatChange);
}

TClusteringToolEditor::TClusteringToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TClusteringToolEditor");
}

void TClusteringToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TClusteringToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBLinkage, "Linkage");
    bindings_->Bind(CBColorEach, "ColorEach");
    bindings_->Bind(CBBounds, "ShowBounds");
    bindings_->Bind(TBTransp, "Transparency");
}

void TClusteringToolEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabSheet1);
}

// The count edit writes the hierarchical object's count for any method but k-means.
int TClusteringToolEditor::countShown() const
{
    return clustering_->Method() == cmKMeans ? clustering_->KMeans()->NumClusters()
                                              : clustering_->Hierarchical()->NumClusters();
}

void TClusteringToolEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    clustering_ = dynamic_cast<TClusteringTool*>(tool_);
    {
        const TScopedValue loading(loading_, true);
        // Method and distance by hand: each sets which other controls apply.
        bindings_->Read(clustering_, [this] {
            CBMethod->SetItemIndex(static_cast<int>(clustering_->Method()));
            CBDistance->SetItemIndex(static_cast<int>(clustering_->Distance()));
        });
        if (!clustering_) return;
        ELambda->SetText(FloatToStr(clustering_->MinkowskiLambda()));
        EQTMin->SetText(IntToStr(clustering_->QTClustering()->MinCount()));
        EQTMax->SetText(FloatToStr(clustering_->QTClustering()->MaxDiameter()));
        const bool minkowski = clustering_->Distance() == dmMinkowski;
        LLambda->SetEnabled(minkowski);
        ELambda->SetEnabled(minkowski);
    }
    methodControls();
}

void TClusteringToolEditor::methodControls()
{
    const TClusteringMethod method = clustering_->Method();
    for (TControl* control : {static_cast<TControl*>(EDepth), static_cast<TControl*>(UDDepth),
                              static_cast<TControl*>(LDepth)})
        control->SetEnabled(method == cmHierarchical);
    ECount->SetEnabled(method != cmQT);
    if (ECount->Enabled()) {
        const TScopedValue loading(loading_, true);
        ECount->SetText(IntToStr(countShown()));
    }
    EQTMin->SetEnabled(method == cmQT);
    EQTMax->SetEnabled(method == cmQT);
    refreshClusters();
}

void TClusteringToolEditor::CBMethodChange(TObject*)
{
    if (!clustering_ || loading_ || CBMethod->ItemIndex() < 0) return;
    clustering_->SetMethod(static_cast<TClusteringMethod>(CBMethod->ItemIndex()));
    methodControls();
}

void TClusteringToolEditor::CBDistanceChange(TObject*)
{
    const bool minkowski = CBDistance->ItemIndex() == static_cast<int>(dmMinkowski);
    LLambda->SetEnabled(minkowski);
    ELambda->SetEnabled(minkowski);
    if (clustering_ && !loading_ && CBDistance->ItemIndex() >= 0)
        clustering_->SetDistance(static_cast<TDistanceMethod>(CBDistance->ItemIndex()));
}

// Text that is still the start of a number leaves the figure as it was; other text is reported.
void TClusteringToolEditor::ECountChange(TObject*)
{
    int value = 0;
    if (!clustering_ || loading_ || !TypedWholeNumber(*ECount, IntToStr(countShown()), value)) return;
    if (clustering_->Method() == cmKMeans)
        clustering_->KMeans()->SetNumClusters(value);
    else
        clustering_->Hierarchical()->SetNumClusters(value);
}

void TClusteringToolEditor::ELambdaChange(TObject*)
{
    double value = 0;
    if (!clustering_ || loading_ || !TypedNumber(*ELambda, FloatToStr(clustering_->MinkowskiLambda()), value)) return;
    try {
        clustering_->SetMinkowskiLambda(static_cast<float>(value));
    } catch (const ChartException& e) {
        ShowMessage(e.Message());
    }
}

void TClusteringToolEditor::EQTMinChange(TObject*)
{
    int value = 0;
    if (clustering_ && !loading_ && TypedWholeNumber(*EQTMin, IntToStr(clustering_->QTClustering()->MinCount()), value))
        clustering_->QTClustering()->SetMinCount(value);
}

void TClusteringToolEditor::EQTMaxChange(TObject*)
{
    double value = 0;
    if (clustering_ && !loading_ && TypedNumber(*EQTMax, FloatToStr(clustering_->QTClustering()->MaxDiameter()), value))
        clustering_->QTClustering()->SetMaxDiameter(value);
}

void TClusteringToolEditor::refreshClusters()
{
    Memo1->Lines()->Clear();
    LBClusters->Items()->Clear();
    if (!clustering_) return;
    const TCluster& clusters = clustering_->CurrentClusters();
    for (int i = 0; i < clusters.Count(); ++i) LBClusters->Items()->Add(IntToStr(i));
    if (LBClusters->Count() == 0) return;
    LBClusters->SetItemIndex(0);
    LBClustersClick(LBClusters);
}

void TClusteringToolEditor::LBClustersClick(TObject*)
{
    Memo1->Lines()->Clear();
    const int index = LBClusters->ItemIndex();
    if (!clustering_ || index < 0 || index >= clustering_->CurrentClusters().Count()) return;
    const TCluster* cluster = clustering_->CurrentClusters().Member(index);
    const TClusterStatistics figures = clustering_->ClusterStatistics(*cluster);
    const double x = cluster->CenterPoint ? cluster->CenterPoint->X : 0;
    const double y = cluster->CenterPoint ? cluster->CenterPoint->Y : 0;
    TStrings& lines = *Memo1->Lines();
    lines.Add("Points: " + IntToStr(cluster->Count()));
    lines.Add("Center: " + FormatFloat("0.000", x) + " " + FormatFloat("0.000", y));
    lines.Add("Covariance: " + FormatFloat("0.0000", figures.Covariance));
    lines.Add("Correlation: " + FormatFloat("0.0000", figures.Correlation));
    lines.Add("Sum of Squares: " + FormatFloat("0.0000", figures.SumOfSquares));
}

void TClusteringToolEditor::Button4Click(TObject*)
{
    if (!clustering_) return;
    clustering_->RunClustering();
    refreshClusters();
}

void TClusteringToolEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabFormat) PageFormatChange(PageFormat);
}

void TClusteringToolEditor::PageFormatChange(TObject*)
{
    if (!clustering_) return;
    TTabSheet* tab = PageFormat->ActivePage();
    if (!tab || tab->ControlCount() > 0) return;
    if (tab == TabCentroids) EmbedPointerEditor(clustering_->Centroids(), *TabCentroids);
    if (tab == TabCenter) EmbedPointerEditor(clustering_->Centers(), *TabCenter);
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, clustering_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, clustering_->Brush());
}

void RegisterClusteringToolEditor() { RegisterInControlGroup(TClusteringToolEditor::StaticClass()); }
