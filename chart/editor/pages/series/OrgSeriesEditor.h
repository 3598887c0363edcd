#pragma once
// The organisation chart page: the items as a tree, added under the selected item and deleted
// with their subtree, each item's text, alignment, visibility, size and clipping, its own format
// or the series' one, the line style and spacing, the series' box format and connector lines.
#include "chart/core/ChartEvents.h"
#include "chart/editor/pages/series/OrgSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomAxisPanel;
class TCustomOrgSeries;
class TFormZebShape;
class TMarginsEditor;
class TOrgItem;
class TTreeNode;

class TOrgSeriesEditor : public TSubjectPage, public IChartEventListener, public TOrgSeriesEditorControls {
    TV_CLASS(TOrgSeriesEditor, TSubjectPage)
public:
    explicit TOrgSeriesEditor(TComponent* owner);
    void BeforeDestruction() override;
    // A bulk change of the series' values (a chart file read, a grid paste) refills the tree.
    void HandleChartEvent(TZebEvent& event) override;

    // The item of the selected node (-1 when none).
    int SelectedItem() const;
    // Loads the selected item into the controls.
    virtual void RefreshItemControls();
    // The shape editor whose pages the item tabs show (nullptr until an item first has its own format).
    TFormZebShape* ShapeEditor() const { return shapeEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageNodesChange(TObject* Sender);
    void LBNodesClick(TObject* Sender, TTreeNode* Node);
    void SBAddClick(TObject* Sender);
    void SBDeleteClick(TObject* Sender);
    void Memo1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void ComboAlignChange(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBDefaultFormatClick(TObject* Sender);
    void CBAutoSizeClick(TObject* Sender);
    void CBClipClick(TObject* Sender);
    void ECustWidthChange(TObject* Sender);
    void ECustHeightChange(TObject* Sender);
    void ScrollBar1Change(TObject* Sender);
    void ScrollBar2Change(TObject* Sender);


protected:
    // A page built on this one whose series has no line style of the organisation chart's.
    TOrgSeriesEditor(TComponent* owner, bool lineStyle);
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    TCustomOrgSeries* series() const;
    // The selected item, writable while not loading.
    TOrgItem* item() const;
    // Unchecks "Use default format": the item is about to get a format of its own.
    void ownFormat();
    void fillTree(int select);
    // The items travel with the chart once edited here.
    void markData();

private:
    // The "Margins" tab and the shape editor's pages show while item has a format of its own,
    // their editors bound to that format; nullptr hides them and unbinds the editors before the
    // format can go.
    void showItemFormat(TOrgItem* item);

    TCustomAxisPanel* listening_ = nullptr;
    TMarginsEditor* margins_ = nullptr;
    TFormZebShape* shapeEditor_ = nullptr;
};

void StartOrgSeriesEditorUnit();
