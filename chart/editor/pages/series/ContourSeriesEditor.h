#pragma once
// The page of contour series: options, the levels one at a time (colour, empty, value, text, own
// pen), marks, the pointer, the plane's height and the border, frame and cell pens. It adds the
// "Grid 3D" page as a tab of the series form, once, and rebinds it on later shows.
#include "chart/editor/pages/series/ContourSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TContourLevel;
class TContourSeries;
class TGrid3DSeriesEditor;

class TContourSeriesEditor : public TSubjectPage, public TContourSeriesEditorControls {
    TV_CLASS(TContourSeriesEditor, TSubjectPage)
public:
    explicit TContourSeriesEditor(TComponent* owner);

    TContourSeries* Series() const { return edited(); }
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }
    // Sets the selected level's colour as the swatch's colour dialog does.
    void ChooseLevelColor(TColor color);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void CBAutoLevelsClick(TObject* Sender);
    void SENumChange(TObject* Sender);
    void SBAddClick(TObject* Sender);
    void ELevelChange(TObject* Sender);
    void SBLevelChange(TObject* Sender);
    void SHColorMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CBEmptyClick(TObject* Sender);
    void EValueChange(TObject* Sender);
    void ETextChange(TObject* Sender);
    void BLevelPenClick(TObject* Sender);
    void cbDefaultPenClick(TObject* Sender);
    void CBMarksColorClick(TObject* Sender);
    void SEYPosChange(TObject* Sender);
    void CBYPosLevelClick(TObject* Sender);
    void CBBottomClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TContourSeries* edited() const;
    TContourSeries* writable() const;
    // The level UDLevel selects; nullptr when there is none.
    TContourLevel* level() const;
    void reloadLevel();
    void levelCountChanged();
    void refreshBottom();
    void showSwatch(TColor color);
    // A level edited by hand: automatic levels would be made anew over it, so they go off.
    void levelEdited();
    TGrid3DSeriesEditor* gridPage_ = nullptr;   // with free notification
    // The selected level; kept when the count drops below it, which leaves no level selected.
    int levelIndex_ = 0;
};

void StartContourSeriesEditorUnit();
