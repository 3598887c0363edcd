#pragma once
// The page of a series pointer (the symbol at each point): visibility, style with its gallery,
// sizes, 3-D look, colours, dark border and transparency. It is the page of point series, stands
// as the "Point" tab of the line and area pages, and embeds into other pages. Every control writes
// at once. The bubble page is the same page without the visibility box.
#include "chart/editor/pages/series/PointerEditor.form.h"
#include "chart/editor/SubjectPage.h"
#include "platform/forms/OwnerDraw.h"

class TBackImageEditor;
class TBrushDialog;
class TCustomSeries;
class TSeriesPointer;
class TPenDialog;
class TZebShadowEditor;

class TSeriesPointerEditor : public TSubjectPage, public TSeriesPointerEditorControls {
    TV_CLASS(TSeriesPointerEditor, TSubjectPage)
public:
    explicit TSeriesPointerEditor(TComponent* owner);

    // The pointer edited (the subject, let go when its series goes) and its series when the page
    // was opened on the series (none when the pointer stands alone or the series went).
    TSeriesPointer* Pointer() const;
    TCustomSeries* Series() const;
    // Hides the width and height controls, for symbols of one size.
    void HideSizeControls();

    void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl1GetImageIndex(TObject* Sender, int TabIndex, int& ImageIndex);
    void Button1Click(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBIgnoreNullsClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBStyleDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void StyleGalleryChangeChart(TObject* Sender);
    void StyleGalleryResize(TObject* Sender);
    void ESizeChange(TObject* Sender);
    void SEPointHorizSizeChange(TObject* Sender);
    void SEPointVertSizeChange(TObject* Sender);
    void CBDefBrushColorClick(TObject* Sender);


protected:
    void Loaded() override;
    void SubjectFreed() override;

private:
    void refresh3D();
    void refreshDefaultColor();
    // Enables the controls that draw a visible pointer.
    void enableVisible(bool visible);
    void fillGallery();
    // The symbol's colour: the brush's, or the series' while the brush is automatic.
    TColor symbolColor() const;
    TSeriesPointer* writable() const;
    // Points the attribute editors already embedded at the pointer's attributes (none without one).
    void bindAttributeEditors();

    bool ofSeries_ = false;  // Tag named the series, not the pointer alone
    // Embedded on the first visit of their tab; owned by this page.
    TBrushDialog* brushEditor_ = nullptr;
    TPenDialog* penEditor_ = nullptr;
    TZebShadowEditor* shadowEditor_ = nullptr;
    TZebShadowEditor* embossEditor_ = nullptr;
    TBackImageEditor* pictureEditor_ = nullptr;
};

// The page of bubble series: the pointer page without the visibility box.
class TBubbleSeriesEditor : public TSeriesPointerEditor {
    TV_CLASS(TBubbleSeriesEditor, TSeriesPointerEditor)
public:
    using TSeriesPointerEditor::TSeriesPointerEditor;
    void FormShow(TObject* Sender) override;
};

// The pointer page as a tab of the series form that owns control (the second tab, after
// "Format"); outside a series form a page owned by control.
TSeriesPointerEditor* AddPointerEditorTab(TComponent* control, TSeriesPointer* pointer, const String& caption);
// The pointer page embedded into parent (owned by parent's owner) for pointer.
TSeriesPointerEditor* EmbedPointerEditor(TSeriesPointer* pointer, TWinControl& parent);

void StartPointerEditorUnit();
void StopPointerEditorUnit();
