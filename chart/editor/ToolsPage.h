#pragma once
// The editor's Tools tab: the chart's tools in a list, buttons to add (through the tool gallery),
// delete, clone, reorder and switch them, and the selected tool's own page beside the list. Also
// the routine that opens one tool's page as a dialog (EditToolModalHook).
#include <functional>

#include "chart/editor/ToolsPage.form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OwnerDraw.h"

class TBitmap;
class TChartTools;
class TListBox;
class TZebCustomTool;

class TFormZebTools : public TForm, public TFormZebToolsControls {
    TV_CLASS(TFormZebTools, TForm)
public:
    explicit TFormZebTools(TComponent* owner);
    ~TFormZebTools() override;
    void BeforeDestruction() override;

    // The list edited; when unset, the form's Tag at showing.
    TChartTools* Tools() const { return tools_; }
    void SetTools(TChartTools* value) { tools_ = value; }
    // Told after a tool joined the list (added or cloned) and before a deleted one is freed.
    std::function<void(TZebCustomTool*)> OnToolAdded;
    std::function<void(TZebCustomTool*)> OnToolDeleted;

    // A copy of tool with the same owner and chart, uniquely named.
    virtual TZebCustomTool* CloneTool(TZebCustomTool* tool);
    // A tool of the class chosen in the gallery; nullptr when cancelled.
    virtual TZebCustomTool* AddNewTool();

    // The Tools tab shown again: refills when the list changed in between, reshows the row.
    void RefreshTools();
    TZebCustomTool* SelectedTool() const;
    // The page of the shown tool (nullptr when its class has none).
    TCustomForm* ToolEditor() const { return editor_; }

    void FormShow(TObject* Sender);
    void LBToolsClick(TObject* Sender);
    void LBToolsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BCloneClick(TObject* Sender);
    void CBActiveClick(TObject* Sender);
    void BMoveUpClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);


protected:
    void Loaded() override;
    void VisibleChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillTools();
    void updateButtons();
    void showTool();
    void freeEditor();
    void selectRow(int row);
    void moveSelected(int delta);

    TChartTools* tools_ = nullptr;
    TCustomForm* editor_ = nullptr;  // owned by the page as a component
    TZebCustomTool* editorTool_ = nullptr;
};

// A tool of cls for the list's chart: owned by the chart when a listed tool is, else by the
// chart's owner for new elements; named baseName and the smallest free number.
TZebCustomTool* CreateChartTool(TChartTools& tools, const TMetaClass& cls, const String& baseName);

// A row of a class list (tools page, tool gallery): the background for its state, the class
// picture at 2, 1 and the text at 22, 2.
void DrawToolClassRow(TListBox& list, int index, TRect rect, TOwnerDrawState state, const TBitmap* picture);

// Shows the page of tool's class modally, owned by owner (nothing when the class has none).
using TEditToolModalHook = std::function<void(TCustomForm* owner, TZebCustomTool* tool)>;
extern TEditToolModalHook EditToolModalHook;

// Registers the page and the gallery and sets EditToolModalHook; the last stop clears it (counted).
void StartToolsPageUnit();
void StopToolsPageUnit();
