#pragma once
// The page of tag cloud series: filter, clipping, separation, transparency, font, sorting of the
// tags and the border and pattern; it adds the "Grid 3D" tab to the series form once.
#include "chart/editor/pages/series/TagCloudEditor.form.h"
#include "platform/forms/Forms.h"

class TGrid3DSeriesEditor;
class TPropertyBindings;
class TTagCloudSeries;

class TTagCloudEditor : public TForm, public TTagCloudEditorControls {
    TV_CLASS(TTagCloudEditor, TForm)
public:
    explicit TTagCloudEditor(TComponent* owner);

    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CBClipClick(TObject* Sender);
    void Button2Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGrid3DSeriesEditor* gridPage_ = nullptr;  // with free notification
    TTagCloudSeries* series_ = nullptr;        // with free notification
    TPropertyBindings* bindings_ = nullptr;
};

void StartTagCloudEditorUnit();
