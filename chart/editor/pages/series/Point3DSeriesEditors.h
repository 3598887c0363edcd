#pragma once
// The pages of 3-D point (and 3-D bubble), triangulated surface and bubble cloud series. Each adds
// the "Grid 3D" tab to the series form once (the 3-D point page also "Point") and rebinds it on
// later shows. Every control writes at once.
#include "chart/editor/pages/series/BubbleCloudEditor.form.h"
#include "chart/editor/pages/series/Point3DSeriesEditor.form.h"
#include "chart/editor/pages/series/TriSurfaceSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TBubbleCloudSeries;
class TCustom3DPaletteSeries;
class TCustomTriSurfaceSeries;
class TGrid3DSeriesEditor;
class TPoint3DSeries;
class TPropertyBindings;
class TSeriesPointerEditor;

// What the three pages share: the series from Tag, held weakly, and the "Grid 3D" page.
class TGrid3DTabPage : public TForm {
    TV_CLASS(TGrid3DTabPage, TForm)
public:
    explicit TGrid3DTabPage(TComponent* owner);
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Takes the series of class S from Tag (nullptr when none) and adds or rebinds "Grid 3D".
    template <class S>
    S* bind()
    {
        return dynamic_cast<S*>(bindSeries());
    }
    TCustom3DPaletteSeries* bindSeries();
    void freeGridPage();
    bool Writable() const { return !updating_ && series_ && Showing(); }

    TComponent* series_ = nullptr;  // with free notification
    bool updating_ = true;
    // The controls that only copy a property of the series; the pages bind theirs when loaded.
    TPropertyBindings* bindings_ = nullptr;

private:
    void bindGrid();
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
