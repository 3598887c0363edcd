#pragma once
// The fill editor ("Pattern Editor") of a chart brush: solid colour with transparency, hatch
// patterns, a gradient, a texture from the stored pictures or a picture file. Embedded into a page
// (edits apply at once) or modal (Cancel puts the whole brush back). Also the small picture and
// font routines other editors share.
#include <memory>
#include <vector>

#include "chart/editor/BrushDialog.form.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"

class TBitmap;
class TGraphic;
class TPicture;
class TSwatchGrid;
class TZebBrush;
class TZebGradientEditor;

class TBrushDialog : public TForm, public TBrushDialogControls, public TPartEditor {
    TV_CLASS(TBrushDialog, TForm)
public:
    explicit TBrushDialog(TComponent* owner);
    ~TBrushDialog() override;

    // Binds brush (not owned; nullptr disables the pages), opens the page that suits it and fills
    // every control.
    void BindBrush(TZebBrush* brush);
    void LetGoPart() override { BindBrush(nullptr); }
    TZebBrush* Brush() const { return brush_; }
    TZebGradientEditor* GradientEditor() const { return gradientEditor_; }
    // The texture pictures, in gallery order, and their names.
    static int TextureCount();
    static String TextureName(int index);
    TGraphic* TextureGraphic(int index);
    // The gallery pages built (at their first showing otherwise).
    void BuildHatchGallery();
    void BuildTextureGallery();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BColorClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void CBClearClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void BBackColorClick(TObject* Sender);
    void CBTranspClick(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    TSwatchGrid* HatchGallery = nullptr;
    TSwatchGrid* TextureGallery = nullptr;

protected:
    void Loaded() override;

private:
    TZebBrush* editable() const;
    void updateDefaultColor();
    void updateCustomPage();
    void updateHatchPage();
    void hatchChosen(TObject*);
    void textureChosen(TObject*);
    void textureSelected(TObject*);

    TZebBrush* brush_ = nullptr;  // not owned
    std::unique_ptr<TZebBrush> backup_;
    TZebGradientEditor* gradientEditor_ = nullptr;  // owned by the form
    std::vector<std::unique_ptr<TBitmap>> textures_;
    bool filling_ = false;
};

// The pattern bitmap number 1..12 ("ZebBrush1" ...): black dots or lines on white, white drawn
// as transparent.
std::unique_ptr<TBitmap> LoadHatchBitmap(int number);
// Whether the brush shows a hatch: a hatch style, or a picture equal to one of the pattern bitmaps.
bool IsPatternBrush(TZebBrush& brush);

// Modal; true when closed with OK (Cancel puts the brush back).
bool EditBrush(TComponent* owner, TZebBrush* brush);
// A brush editor embedded into the sheet (owned by the sheet's owner); edits apply at once.
TBrushDialog* EmbedBrushEditor(TZebBrush* brush, TWinControl& sheet);
// The texture gallery alone; on OK with a texture chosen the picture takes it. True on OK.
bool PickTextureImage(TComponent* owner, TPicture* picture);
// The open-picture dialog; the file chosen, or empty when cancelled.
String SelectPictureFile(TComponent* owner);
// Clears a picture holding a graphic, else asks for a file and loads it. A file that cannot be
// read raises EInvalidGraphic naming it and leaves the picture as it was.
void ClearOrLoadPicture(TComponent* owner, TPicture* picture);
// Loads the file into the picture, all or nothing: an unreadable file raises an error naming it.
void LoadPictureFile(TPicture& picture, const String& fileName);

void RegisterBrushDialog();
