#pragma once
// The page of tag cloud series: filter, clipping, separation, transparency, font, sorting of the
// tags and the border and pattern; it adds the "Grid 3D" tab to the series form once.
#include "chart/editor/pages/series/TagCloudEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TGrid3DSeriesEditor;
class TTagCloudSeries;

class TTagCloudEditor : public TSubjectPage, public TTagCloudEditorControls {
    TV_CLASS(TTagCloudEditor, TSubjectPage)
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
    TTagCloudSeries* edited() const;
    TGrid3DSeriesEditor* gridPage_ = nullptr;  // with free notification
};

void StartTagCloudEditorUnit();
