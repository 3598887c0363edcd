#pragma once
// The axis-breaks tool's page: a checked list of the breaks, the selected break's range (dates on a
// date-time axis), the gap between the parts of the axis, and the breaks' pattern.
#include "chart/editor/pages/tools/AxisBreaksEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TAxisBreak;
class TAxisBreaksTool;
class TEdit;

class TAxisBreaksEditor : public TAxisToolEditor, public TAxisBreaksEditorControls {
    TV_CLASS(TAxisBreaksEditor, TAxisToolEditor)
public:
    explicit TAxisBreaksEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void LBreaksClick(TObject* Sender);
    void LBreaksClickCheck(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SBDeleteClick(TObject* Sender);
    void EStartChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void EStartExit(TObject* Sender);
    void EEndExit(TObject* Sender);
    void EStartKeyPress(TObject* Sender, char& Key);
    void EEndKeyPress(TObject* Sender, char& Key);
    void BBrushClick(TObject* Sender);
    void SetToolAxis(TChartAxis* axis) override;

protected:
    void Loaded() override;

private:
    TAxisBreak* selected() const;
    bool showsDates() const;
    String valueText(double value) const;
    // The edit's text as a value; false while it does not convert yet.
    bool readValue(const TEdit& edit, double& value) const;
    // A row shows its break's range, in the axis' values.
    String breakLine(const TAxisBreak& item) const;
    void fillList();
    // The chosen break's row shows it again after an edit.
    void showBreakLine();
    // The typed value written, the other edge moved along when the range would turn over.
    void commitStart();
    void commitEnd();

    TAxisBreaksTool* breaks() const;
};

void RegisterAxisBreaksEditor();
