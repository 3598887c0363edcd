#pragma once
// The chart editor's Walls page: the four walls of a chart (left, right, bottom, back) chosen by a
// row of tabs, each wall's own settings, and the shape editor's pages for its border, fill,
// picture and effects.
#include "chart/editor/WallsPage.form.h"
#include "platform/forms/Forms.h"

class TCustomChartWall;
class TPropertyBindings;
class TFormZebShape;

class TFormZebWall : public TForm, public TFormZebWallControls {
    TV_CLASS(TFormZebWall, TForm)
public:
    // The editor's virtual constructor: the chart comes with the Tag when the page is shown, and its
    // left wall is edited.
    explicit TFormZebWall(TComponent* owner);
    TFormZebWall(TComponent* owner, TCustomChartWall* wall);

    TCustomChartWall* Wall() const { return wall_; }
    // Edits wall (one of its chart's): its tab is selected and the page filled.
    void BindWall(TCustomChartWall* wall);
    TFormZebShape* ShapeEditor() const { return shapeEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void TabSubWallsChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBView3dWallsClick(TObject* Sender);
    void EAllSizeChange(TObject* Sender);
    void SEWallSizeChange(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit3Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillFromWall();
    // The wall while the user's edits may write it (bound, shown, not being filled).
    TCustomChartWall* editable() const;

    TCustomChartWall* wall_ = nullptr;  // not owned
    TFormZebShape* shapeEditor_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool filling_ = false;
};

void RegisterWallsPage();
