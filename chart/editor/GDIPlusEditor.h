#pragma once
// The antialiased canvas's options page: anti-aliasing, text quality, supersampling scale,
// buffered display and the drawing surface's resolution, edited on a TZebGDIPlus component when
// there is one, else on the canvas itself. Hosts put the component or the canvas in Tag.
#include "chart/editor/GDIPlusEditor.form.h"
#include "platform/forms/Forms.h"

class TCustomZebPanel;
class TGDIPlusCanvas;
class TZebGDIPlus;

class TGDIPlusEditor : public TForm, public TGDIPlusEditorControls {
    TV_CLASS(TGDIPlusEditor, TForm)
public:
    explicit TGDIPlusEditor(TComponent* owner);

    // The panel the canvas in Tag draws for: its repaint follows a buffering change, and a
    // TZebGDIPlus among its owner's components linked to it becomes the edited component.
    void SetPanel(TCustomZebPanel* panel) { panel_ = panel; }
    TZebGDIPlus* Component() const { return component_; }
    TGDIPlusCanvas* EditedCanvas() const { return canvas_; }

    void FormShow(TObject* Sender);
    void CBActiveClick(TObject* Sender);
    void CBAntiAliasClick(TObject* Sender);
    void CBTextQualityChange(TObject* Sender);
    void TBScaleChange(TObject* Sender);
    void CBBufferedClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void showScale();

    TZebGDIPlus* component_ = nullptr;  // not owned
    TGDIPlusCanvas* canvas_ = nullptr;  // not owned
    TCustomZebPanel* panel_ = nullptr;  // not owned
    bool building_ = true;
};

void RegisterGDIPlusEditor();
