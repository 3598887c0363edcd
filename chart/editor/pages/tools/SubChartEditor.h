#pragma once
// The sub-chart tool's page: the list of inner charts (add, delete, rename, clone, reorder), the
// selected one's place and size, and a whole chart editor for it.
#include "chart/editor/pages/tools/SubChartEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TChartEditorPanel;
class TInnerChart;
class TPropertyBindings;
class TSubChart;
class TSubChartTool;

class TSubChartEditor : public TSubjectPage, public TSubChartEditorControls {
    TV_CLASS(TSubChartEditor, TSubjectPage)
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
    void CBVisibleClick(TObject* Sender);


    TChartEditorPanel* EditorPanel() const { return editorPanel_; }
    TSubChartTool* Tool() const;

protected:
    void Loaded() override;
    void SubjectFreed() override;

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
    // Bound to the selected sub chart (an item of the tool's), read under the page's guard.
    TPropertyBindings* chartBindings_ = nullptr;
};

void RegisterSubChartEditor();
