#pragma once
// The series statistics tool's page: six statistics, each a hidden function series computed from
// the tool's series and switched on and off by its box, and the tool's figures as text.
#include <array>

#include "chart/editor/pages/tools/SeriesStatsEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButton;
class TCheckBox;
class TSeriesStatsTool;
class TZebFunction;

class TSeriesStatsEditor : public TSeriesToolEditor, public TSeriesStatsEditorControls {
    TV_CLASS(TSeriesStatsEditor, TSeriesToolEditor)
public:
    static constexpr int RowCount = 6;

    explicit TSeriesStatsEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CheckBoxClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void BRemoveAllClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    std::array<TCheckBox*, RowCount> CheckBoxes{};
    std::array<TButton*, RowCount> Buttons{};

    // The statistic of the row's function class over the tool's series; nullptr when none.
    TZebFunction* RowFunction(int row) const;

protected:
    void Loaded() override;
    void SeriesChanged() override;

private:
    int rowOf(TObject* control) const;
    void refreshRows();
    void refreshInfo();
    TSeriesStatsTool* stats() const;
};

void RegisterSeriesStatsEditor();
