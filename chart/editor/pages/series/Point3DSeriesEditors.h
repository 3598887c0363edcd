#pragma once
// The pages of 3-D point (and 3-D bubble), triangulated surface and bubble cloud series. Each adds
// the "Grid 3D" tab to the series form once (the 3-D point page also "Point") and rebinds it on
// later shows. Every control writes at once.
#include "chart/editor/pages/series/BubbleCloudEditor.form.h"
#include "chart/editor/pages/series/Point3DSeriesEditor.form.h"
#include "chart/editor/pages/series/TriSurfaceSeriesEditor.form.h"
#include <functional>

#include "chart/editor/SubjectPage.h"

class TBubbleCloudSeries;
class TCustom3DPaletteSeries;
class TCustomTriSurfaceSeries;
class TGrid3DSeriesEditor;
class TPoint3DSeries;
class TSeriesPointerEditor;

// What the grid pages share: the series from Tag as the subject, and the "Grid 3D" page.
class TGrid3DTabPage : public TSubjectPage {
    TV_CLASS(TGrid3DTabPage, TSubjectPage)
public:
    explicit TGrid3DTabPage(TComponent* owner);
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Takes the series of class S from Tag (nullptr when none), adds or rebinds "Grid 3D", and
    // fills the page from it: own (the controls read by hand), then the bound ones.
    template <class S>
    S* readSeries(const std::function<void(S&)>& own = {})
    {
        auto* series = dynamic_cast<S*>(bindSeries());
        if (series) ReadSubject(series, [&] {
            if (own) own(*series);
        });
        return series;
    }
    void freeGridPage();
    // A hand-written handler writes the series only while the page shows and is not filled.
    bool Editing() const { return !Reading() && Subject() && Showing(); }

private:
    TCustom3DPaletteSeries* bindSeries();
    TGrid3DSeriesEditor* gridPage_ = nullptr;  // with free notification
};

class TPoint3DSeriesEditor : public TGrid3DTabPage, public TPoint3DSeriesEditorControls {
    TV_CLASS(TPoint3DSeriesEditor, TGrid3DTabPage)
public:
    explicit TPoint3DSeriesEditor(TComponent* owner);
    TSeriesPointerEditor* PointerPage() const { return pointerPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPoint3DSeries* series() const;
    TSeriesPointerEditor* pointerPage_ = nullptr;  // with free notification
};

class TTriSurfaceSeriesEditor : public TGrid3DTabPage, public TTriSurfaceSeriesEditorControls {
    TV_CLASS(TTriSurfaceSeriesEditor, TGrid3DTabPage)
public:
    explicit TTriSurfaceSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TCustomTriSurfaceSeries* series() const;
};

class TBubbleCloudEditor : public TGrid3DTabPage, public TBubbleCloudEditorControls {
    TV_CLASS(TBubbleCloudEditor, TGrid3DTabPage)
public:
    explicit TBubbleCloudEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TBubbleCloudSeries* series() const;
};

void StartPoint3DSeriesEditorsUnit();
