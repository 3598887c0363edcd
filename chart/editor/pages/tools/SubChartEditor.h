#pragma once
// The sub-chart tool's page: the list of inner charts (add, delete, rename, clone, reorder), the
// selected one's place and size, and a whole chart editor for it.
#include "platform/forms/Forms.h"

class TCheckBox;
class TChartEditorPanel;
class TEdit;
class TInnerChart;
class TListBox;
class TPageControl;
class TSpeedButton;
class TSubChart;
class TSubChartTool;
class TTabSheet;
class TUpDown;

class TSubChartEditor : public TForm {
    TV_CLASS(TSubChartEditor, TForm)
public:
    explicit TSubChartEditor(TComponent* owner);
    void BeforeDestruction() override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void LBChartsClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BRenameClick(TObject* Sender);
    void BCloneClick(TObject* Sender);
    void BUpClick(TObject* Sender);
    void BDownClick(TObject* Sender);
    void EditPositionChange(TObject* Sender);
    void CBTranspClick(TObject* Sender);
    void CBAllowDragClick(TObject* Sender);
    void CBAllowResizeClick(TObject* Sender);
    void CBVisibleClick(TObject* Sender);

    TListBox* LBCharts = nullptr;
    TSpeedButton* BAdd = nullptr;
    TSpeedButton* BDelete = nullptr;
    TSpeedButton* BClone = nullptr;
    TSpeedButton* BRename = nullptr;
    TSpeedButton* BUp = nullptr;
    TSpeedButton* BDown = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabPosition = nullptr;
    TTabSheet* TabChart = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    TUpDown* UDLeft = nullptr;
    TUpDown* UDTop = nullptr;
    TUpDown* UDWidth = nullptr;
    TUpDown* UDHeight = nullptr;
    TCheckBox* CBTransp = nullptr;
    TCheckBox* CBAllowDrag = nullptr;
    TCheckBox* CBAllowResize = nullptr;
    TCheckBox* CBVisible = nullptr;

    TChartEditorPanel* EditorPanel() const { return editorPanel_; }
    TSubChartTool* Tool() const { return tool_; }

protected:
    void Loaded() override;

private:
    TSubChart* selected() const;
    TInnerChart* selectedChart() const;
    String chartName(int index) const;
    // A name the user may give a chart: a valid identifier no other component of the host uses.
    bool nameUsable(const String& name, const TInnerChart* renamed) const;
    void buttonStates();
    void freeEditorPanel();
    void selectLine(int index);
    void exchange(int delta);

    TChartEditorPanel* editorPanel_ = nullptr;
    TSubChartTool* tool_ = nullptr;
    bool loading_ = false;
};

void RegisterSubChartEditor();
