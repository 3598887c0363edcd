#pragma once
// The editor of a gradient: visibility, direction, colour stops, balance, radial offsets, angle,
// sub-gradient, ready-made colour schemes and direction pictures. Shown modally (OK restores
// nothing, Cancel puts back the copy taken at binding) or embedded into another editor's page,
// where every change applies at once; and the button that shows a gradient and opens the editor.
#include <memory>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/GradientEditor.form.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"

class TCustomZebGradient;
class TSwatchGrid;
class TZebGradient;
class TButtonGradient;

class TZebGradientEditor : public TForm, public TZebGradientEditorControls, public TPartEditor {
    TV_CLASS(TZebGradientEditor, TForm)
public:
    explicit TZebGradientEditor(TComponent* owner);
    // For embedding: the buttons hidden, the gradient stored (also in Tag).
    static TZebGradientEditor* CreateForGradient(TComponent* owner, bool endColorMode, TCustomZebGradient* gradient);
    ~TZebGradientEditor() override;

    virtual void RefreshControls();
    virtual void RefreshPreview();
    virtual void BindGradient(TCustomZebGradient* gradient);
    void LetGoPart() override { BindGradient(nullptr); }

    TCustomZebGradient* Gradient() const { return gradient_; }
    bool EndColorMode() const { return endColorMode_; }
    void SetEndColorMode(bool value) { endColorMode_ = value; }
    bool Modified() const { return modified_; }
    int SelectedStop() const { return selectedStop_; }
    void SelectStop(int index);
    // Marks the editor modified and tells OnChange (an embedding dialog learns of edits so).
    void Changed();
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    // The ready-made colour scheme number index (0..17) applied, as a click on its picture does.
    void ApplyPreset(int index);
    // Where the stop's marker is drawn, in Draw3D1's coordinates.
    TRect StopMarkerRect(int index) const;
    static constexpr int PresetCount = 18;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBDirectionChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BStartClick(TObject* Sender);
    void BMidClick(TObject* Sender);
    void BSwapClick(TObject* Sender);
    void CBMidClick(TObject* Sender);
    void CBSameAsEndClick(TObject* Sender);
    void Draw3D1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Draw3D1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Draw3D1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Draw3D1Paint(TObject* Sender);
    void Draw3D1Resize(TObject* Sender);
    void ColorsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorsPaint(TObject* Sender);
    void BColorClick(TObject* Sender);
    void TrackTranspChange(TObject* Sender);
    void BDeleteColorClick(TObject* Sender);
    void TBBalanceChange(TObject* Sender);
    void TrackBar1Change(TObject* Sender);
    void TrackBar2Change(TObject* Sender);
    void TBAngleChange(TObject* Sender);
    void EAngleChange(TObject* Sender);
    void CBSubVisibleClick(TObject* Sender);
    void SBTranspChange(TObject* Sender);
    void BCancelClick(TObject* Sender);

    // Built on the first showing of their page.
    TSwatchGrid* Gallery = nullptr;
    TSwatchGrid* Directions = nullptr;

protected:
    void Loaded() override;

private:
    void applyEnabling();
    void placeEndColorControls();
    void buildGallery();
    void buildDirections();
    void directionChosen(TObject*);
    void presetChosen(TObject*);
    TRect stripRect() const;
    int stopCount() const;
    // The gradient when there is one and the controls are not being filled.
    TCustomZebGradient* editable() const;

    TCustomZebGradient* gradient_ = nullptr;  // not owned
    std::unique_ptr<TZebGradient> backup_;
    int draggedStop_ = -1;
    int selectedStop_ = -1;
    bool modified_ = false;
    bool endColorMode_ = false;
    bool binding_ = false;
    TNotifyEvent onChange_;
};

// A gradient editor embedded into the sheet (owned by the sheet's owner); edits apply at once.
TZebGradientEditor* EmbedGradientEditor(TCustomZebGradient* gradient, TWinControl& sheet);
// A modal gradient editor made for the button's form; the gradient is bound when shown.
TZebGradientEditor* CreateGradientDialog(TComponent* button, TCustomZebGradient* gradient, bool endColorMode,
                                         bool hideVisible);

// Shows the linked gradient; a click edits it modally and, on OK, repaints and fires OnClick.
class TButtonGradient : public TZebButton {
    TV_CLASS(TButtonGradient, TZebButton)
public:
    explicit TButtonGradient(TComponent* owner);
    void LinkGradient(TCustomZebGradient* gradient);
    TCustomZebGradient* Gradient() const;
    void Click() override;
    // The editor the button has open (made when missing).
    TZebGradientEditor* GetEditor();

protected:
    void DrawSymbol(TCanvas& canvas) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TZebGradientEditor* editor_ = nullptr;
};

// The ready-made colour scheme: start, middle (clNone for none), end, balance, direction.
struct TGradientPreset {
    TColor Start, Mid, End;
    int Balance;
    int Direction;
};
const TGradientPreset& GradientPreset(int index);

void RegisterGradientEditor();
