/*
 * Edits how a clustering tool groups points and draws the groups, and lists the clusters found
 * with their statistics. Most settings go through property bindings; the count, the Minkowski
 * lambda and the QT minimum have change handlers that parse the typed text and write through
 * Writable. A change of method ends in methodControls, which enables the fields that apply and
 * rebuilds the list. refreshClusters selects the first entry, and LBClustersClick prints the
 * figures of the selected one. Button4Click runs the clustering and then rebuilds the list the
 * same way.
 */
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
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TClusteringToolEditor)
{
    Method("FormCreate", &TClusteringToolEditor::FormCreate);
    Method("FormShow", &TClusteringToolEditor::FormShow);
    Method("ECountChange", &TClusteringToolEditor::ECountChange);
    Method("ELambdaChange", &TClusteringToolEditor::ELambdaChange);
    Method("EQTMinChange", &TClusteringToolEditor::EQTMinChange);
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
    // Method and distance first: each sets which other controls apply.
    Bindings().Bind(CBMethod, "Method", {.AfterWrite = [this] { methodControls(); }});
    Bindings().Bind(CBDistance, "Distance", {.AfterWrite = [this] { distanceControls(); }});
    Bindings().Bind(CBLinkage, "Linkage");
    Bindings().Bind(CBColorEach, "ColorEach");
    Bindings().Bind(CBBounds, "ShowBounds");
    Bindings().Bind(TBTransp, "Transparency");
    Bindings().Bind(EQTMax, "QTClustering.MaxDiameter", NumberText());
}

void TClusteringToolEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabSheet1);
}

// The count edit writes the hierarchical object's count for any method but k-means.
int TClusteringToolEditor::countShown() const
{
    // The pointer is used unchecked, so a clustering tool must be present.
    TClusteringTool* tool = clustering();
    return tool->Method() == cmKMeans ? tool->KMeans()->NumClusters() : tool->Hierarchical()->NumClusters();
}

TClusteringTool* TClusteringToolEditor::clustering() const { return dynamic_cast<TClusteringTool*>(Tool()); }

void TClusteringToolEditor::FormShow(TObject*)
{
    ReadTool([this] {
        TClusteringTool* tool = clustering();
        if (!tool) return;
        // These two edits have no binding, so they are loaded by hand. The count is filled in
        // methodControls, since it depends on the method.
        ELambda->SetText(FloatToStr(tool->MinkowskiLambda()));
        EQTMin->SetText(IntToStr(tool->QTClustering()->MinCount()));
    });
}

// Depth applies to the hierarchical method alone, the count to every method but QT, and the
// minimum count and diameter to QT alone. With cmKMeans, for example, only the count stays enabled
// among these.
void TClusteringToolEditor::methodControls()
{
    const TClusteringMethod method = clustering()->Method();
    for (TControl* control : {static_cast<TControl*>(EDepth), static_cast<TControl*>(UDDepth),
                              static_cast<TControl*>(LDepth)})
        control->SetEnabled(method == cmHierarchical);
    ECount->SetEnabled(method != cmQT);
    if (ECount->Enabled()) {
        // K-means and the hierarchical object keep separate counts, so the text is reloaded when
        // the method changes: with 4 in the first and 7 in the second, going from k-means to
        // hierarchical turns the edit from 4 to 7. The hold keeps this SetText from being taken by
        // ECountChange for typing.
        const auto hold = HoldWrites();
        ECount->SetText(IntToStr(countShown()));
    }
    EQTMin->SetEnabled(method == cmQT);
    EQTMax->SetEnabled(method == cmQT);
    refreshClusters();
}

void TClusteringToolEditor::distanceControls()
{
    // Compares the position in the combo box with the enum's value, so the items must stand in the
    // order of the enum.
    const bool minkowski = CBDistance->ItemIndex() == static_cast<int>(dmMinkowski);
    LLambda->SetEnabled(minkowski);
    ELambda->SetEnabled(minkowski);
}

// Text that is still the start of a number leaves the figure as it was; other text is reported.
void TClusteringToolEditor::ECountChange(TObject*)
{
    TClusteringTool* tool = Writable<TClusteringTool>();
    int value = 0;
    // countShown and the branch below choose by the same test, so the figure handed to the parser
    // belongs to the object that is then written.
    if (!tool || !TypedWholeNumber(*ECount, IntToStr(countShown()), value)) return;
    if (tool->Method() == cmKMeans)
        tool->KMeans()->SetNumClusters(value);
    else
        tool->Hierarchical()->SetNumClusters(value);
}

void TClusteringToolEditor::ELambdaChange(TObject*)
{
    TClusteringTool* tool = Writable<TClusteringTool>();
    double value = 0;
    if (!tool || !TypedNumber(*ELambda, FloatToStr(tool->MinkowskiLambda()), value)) return;
    // The setter can refuse a value by throwing ChartException. The message is shown and the
    // handler ends normally, with the typed text left in place.
    try {
        tool->SetMinkowskiLambda(static_cast<float>(value));
    } catch (const ChartException& e) {
        ShowMessage(e.Message());
    }
}

void TClusteringToolEditor::EQTMinChange(TObject*)
{
    TClusteringTool* tool = Writable<TClusteringTool>();
    int value = 0;
    if (tool && TypedWholeNumber(*EQTMin, IntToStr(tool->QTClustering()->MinCount()), value))
        tool->QTClustering()->SetMinCount(value);
}

void TClusteringToolEditor::refreshClusters()
{
    // Both are emptied before the null test, so nothing from an earlier tool or run stays on show.
    Memo1->Lines()->Clear();
    LBClusters->Items()->Clear();
    TClusteringTool* tool = clustering();
    if (!tool) return;
    const TCluster& clusters = tool->CurrentClusters();
    // Entries are added in cluster order from 0, because LBClustersClick uses the position in the
    // list as the cluster's index.
    for (int i = 0; i < clusters.Count(); ++i) LBClusters->Items()->Add(IntToStr(i));
    if (LBClusters->Count() == 0) return;
    LBClusters->SetItemIndex(0);
    // Called directly, so the figures appear without relying on SetItemIndex to raise a click.
    LBClustersClick(LBClusters);
}

void TClusteringToolEditor::LBClustersClick(TObject*)
{
    Memo1->Lines()->Clear();
    const int index = LBClusters->ItemIndex();
    TClusteringTool* tool = clustering();
    // The index is tested against the clusters as they are now, not as they were when listed. If 3
    // were listed and only 2 remain, choosing the entry "2" leaves the memo empty. A negative
    // index means no selection.
    if (!tool || index < 0 || index >= tool->CurrentClusters().Count()) return;
    const TCluster* cluster = tool->CurrentClusters().Member(index);
    const TClusterStatistics figures = tool->ClusterStatistics(*cluster);
    // A cluster may have no centre point; both coordinates then show as zero.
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
    TClusteringTool* tool = clustering();
    if (!tool) return;
    tool->RunClustering();
    refreshClusters();
}

void TClusteringToolEditor::PageControl1Change(TObject*)
{
    // Opening the format tab does not change the inner tab, so the inner handler is called here to
    // fill the one already selected.
    if (PageControl1->ActivePage() == TabFormat) PageFormatChange(PageFormat);
}

void TClusteringToolEditor::PageFormatChange(TObject*)
{
    TClusteringTool* tool = clustering();
    if (!tool) return;
    TTabSheet* tab = PageFormat->ActivePage();
    // A tab that holds a control has been filled before. Without this test each return to a
    // pointer tab would embed another editor, and it works only while the format tabs start out
    // empty.
    if (!tab || tab->ControlCount() > 0) return;
    if (tab == TabCentroids) EmbedPointerEditor(tool->Centroids(), *TabCentroids);
    if (tab == TabCenter) EmbedPointerEditor(tool->Centers(), *TabCenter);
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, tool->Brush());
}

void RegisterClusteringToolEditor() { RegisterInControlGroup(TClusteringToolEditor::StaticClass()); }
