/*
 * Edits one brush in place through a tabbed form, shown either as a modal dialog or embedded in
 * another form's sheet. BindBrush attaches the brush, picks the opening page and fills the
 * controls; after that the control handlers change the brush and call the update routines to bring
 * related controls in line. Setting a control can raise its own handler, so filling_ is set
 * meanwhile and editable() then yields no brush. FormShow copies the brush into backup_, and
 * Button3Click assigns that copy back. The free functions at the end open the form in its
 * different roles and load picture files.
 */
#include "chart/editor/BrushDialog.h"

#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/editor/AttributePaint.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

// Client size of the brush dialog opened on its own: it holds the gradient and picture editors.
constexpr int BrushDialogWidth = 440;
constexpr int BrushDialogHeight = 360;

// Gallery order, 18 titles: the first 6 stand for brush styles counted from bsHorizontal, the
// other 12 for pattern bitmaps 1 to 12. Cell 6, "Fill 80%", is therefore bitmap 1. HatchStyles and
// PatternCount must stay in step with this list.
const char* const HatchTitles[] = {"Horizontal",     "Vertical",         "Diagonal",     "Back Diagonal",
                                   "Cross",          "Diagonal Cross",   "Fill 80%",     "Fill 60%",
                                   "Fill 40%",       "Fill 20%",         "Fill 10%",     "Zig zag",
                                   "Vertical small", "Horiz. small",     "Diag. small",  "Back Diag. small",
                                   "Cross small",    "Diag. Cross small"};
constexpr int HatchStyles = 6;
constexpr int PatternCount = 12;

struct TextureEntry {
    const char* title;
    const char* resource;
};
// The place in this table is the texture's index in the gallery, in TextureName and in
// TextureGraphic, so the order here is the order shown.
const TextureEntry Textures[] = {{"Metal", "TextureMetal"},   {"Wood", "TextureWood"},     {"Stone", "TextureStone"},
                                 {"Clouds", "TextureClouds"}, {"Grass", "TextureGrass"},   {"Fire", "TextureFire"},
                                 {"Snow", "TextureSnow"},     {"Carbon", "TextureCarbon"}, {"Carbon 2", "TextureCarbon2"},
                                 {"Paper", "TexturePaper"},   {"Me", "TextureMe"}};

// Compares only the low 24 bits of each pixel, so a difference in the top byte does not count. The
// size check comes first because the loops use a's size to index both bitmaps.
bool SamePixels(TBitmap& a, TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.Canvas()->Pixels(x, y) & 0xFFFFFF) != (b.Canvas()->Pixels(x, y) & 0xFFFFFF)) return false;
    return true;
}

String SizeText(const TGraphic& graphic) { return IntToStr(graphic.Width()) + " x " + IntToStr(graphic.Height()); }

}  // namespace

// The resources are registered first so that the lookup by name can find the bitmap. Each call
// loads a new bitmap, which the caller owns.
std::unique_ptr<TBitmap> LoadHatchBitmap(int number)
{
    RegisterEditorResources();
    auto bitmap = std::make_unique<TBitmap>();
    LoadNamedBitmapResource(*bitmap, "ZebBrush" + IntToStr(number));
    bitmap->SetTransparentMode(tmFixed);
    bitmap->SetTransparentColor(clWhite);
    return bitmap;
}

// A style other than solid or clear settles the answer at once. Otherwise the brush's bitmap is
// compared with the pattern bitmaps, which are loaded one after another until one matches.
bool IsPatternBrush(TZebBrush& brush)
{
    if (brush.Style() != bsSolid && brush.Style() != bsClear) return true;
    // HasImage() is asked before Image(). A picture that holds no bitmap gives null from the cast,
    // and the brush then counts as having no pattern.
    TBitmap* bitmap = brush.HasImage() ? dynamic_cast<TBitmap*>(brush.Image()->Graphic()) : brush.Bitmap();
    if (!bitmap) return false;
    for (int i = 1; i <= PatternCount; ++i)
        if (SamePixels(*bitmap, *LoadHatchBitmap(i))) return true;
    return false;
}

TV_PUBLISHED(TBrushDialog)
{
    // The strings are the names the handlers are published under, so a handler that is wired by
    // name needs its entry here and must keep that name.
    Method("FormCreate", &TBrushDialog::FormCreate);
    Method("FormShow", &TBrushDialog::FormShow);
    Method("PageControl1Change", &TBrushDialog::PageControl1Change);
    Method("BColorClick", &TBrushDialog::BColorClick);
    Method("CBDefColorClick", &TBrushDialog::CBDefColorClick);
    Method("CBClearClick", &TBrushDialog::CBClearClick);
    Method("TBTranspChange", &TBrushDialog::TBTranspChange);
    Method("BBackColorClick", &TBrushDialog::BBackColorClick);
    Method("CBTranspClick", &TBrushDialog::CBTranspClick);
    Method("Button4Click", &TBrushDialog::Button4Click);
    Method("Button1Click", &TBrushDialog::Button1Click);
    Method("Button3Click", &TBrushDialog::Button3Click);
}

TBrushDialog::TBrushDialog(TComponent* owner) : TForm(owner)
{
    RegisterBrushDialog();
    InitEditorForm(*this, "TBrushDialog");
}

TBrushDialog::~TBrushDialog() = default;

void TBrushDialog::Loaded()
{
    TForm::Loaded();
    // Fills the control pointers once the inherited load has run; the code below uses them without
    // null checks.
    TBrushDialogControls::FindControls(*this);
}

void TBrushDialog::FormCreate(TObject*)
{
    PageControl1->SetDoubleBuffered(true);
    PageControl1->SetActivePage(TabSolid);
}

void TBrushDialog::FormShow(TObject*)
{
    // The backup is taken when the form is shown, so changes made to the brush before that are
    // part of what Button3Click restores. The brush is bound again to refill the controls from its
    // present state.
    if (!backup_) backup_ = std::make_unique<TZebBrush>();
    if (brush_) {
        backup_->Assign(brush_);
        BindBrush(brush_);
    }
}

// Handlers ask for the brush here instead of reading brush_, so a change event raised while the
// controls are being filled returns early and writes nothing back.
TZebBrush* TBrushDialog::editable() const { return filling_ ? nullptr : brush_; }

// May be called again with another brush or with null. Null disables the pages and unlinks the
// colour buttons and the gradient editor, so that they stop referring to a brush that may be about
// to go.
void TBrushDialog::BindBrush(TZebBrush* brush)
{
    brush_ = brush;
    PageControl1->SetEnabled(brush != nullptr);
    if (!brush) {
        for (TButtonColor* b : {BColor, BColor2, BBackColor}) b->LinkProperty(nullptr, String());
        if (gradientEditor_) gradientEditor_->BindGradient(nullptr);
        return;
    }
    TTabSheet* page = TabSolid;
    if (brush->HasImage())
        page = IsPatternBrush(*brush) ? TabHatch : TabCustom;
    else if (brush->HasVisibleGradient())
        page = TabGradient;
    PageControl1->SetActivePage(page);
    // Called by hand so that the opening page gets its gallery or gradient editor. It runs after
    // brush_ is set because the gradient page needs the brush.
    PageControl1Change(PageControl1);
    const TScopedValue guard(filling_, true);
    BColor->LinkProperty(brush, "Color");
    BColor2->LinkProperty(brush, "Color");
    BBackColor->LinkProperty(brush, "BackColor");
    // The automatic colour has no alpha of its own and shows as 0. Otherwise the 0 to 255 value is
    // shown as a rounded percentage: 128 * 100 / 255 is 50.2, shown as 50%.
    const int alpha = brush->Color() == clDefault ? 0 : TZebCanvas::ColorAlpha(brush->Color());
    TBTransp->SetPosition(alpha);
    LTransp->SetCaption(IntToStr(RoundHalfEven(alpha * 100.0 / 255)) + "%");
    CBClear->SetChecked(brush->Style() == bsClear);
    updateDefaultColor();
    updateCustomPage();
    updateHatchPage();
}

void TBrushDialog::updateDefaultColor()
{
    const bool automatic = brush_->Color() == clDefault;
    {
        const TScopedValue guard(filling_, true);
        CBDefColor->SetChecked(automatic);
    }
    // The box can be ticked but not unticked by the user: once the colour is automatic it is
    // disabled, and it comes back when a colour is chosen. CBDefColorClick therefore handles only
    // the ticked state.
    CBDefColor->SetEnabled(!automatic);
    BColor->SetEnabled(brush_->Style() != bsClear);
    // A transparency moved on the automatic colour would turn it into black.
    TBTransp->SetEnabled(!automatic);
}

void TBrushDialog::updateHatchPage()
{
    BBackColor->SetEnabled(brush_->Style() != bsClear);
    const bool none = brush_->BackColor() == clNone;
    {
        const TScopedValue guard(filling_, true);
        CBTransp->SetChecked(none);
    }
    // Works like the automatic colour box: ticking it sets clNone, and choosing a back colour
    // clears it again.
    CBTransp->SetEnabled(!none);
    // The samples are drawn in the brush's own colours, so they are repainted after a change. The
    // gallery is null until its page is first shown.
    if (HatchGallery) HatchGallery->Invalidate();
}

// Shows the brush's picture, or its bitmap when it has no picture, and switches the button's
// caption between clearing and browsing to match.
void TBrushDialog::updateCustomPage()
{
    TGraphic* graphic = brush_->HasImage() ? brush_->Image()->Graphic() : brush_->Bitmap();
    if (graphic && !graphic->Empty()) {
        Image1->Picture()->SetGraphic(graphic);
        LImage->SetCaption(SizeText(*graphic));
        Button1->SetCaption("Clea&r");
    } else {
        Image1->Picture()->SetGraphic(nullptr);
        LImage->SetCaption(String());
        Button1->SetCaption("B&rowse...");
    }
}

void TBrushDialog::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabHatch) BuildHatchGallery();
    if (page == TabTexture) BuildTextureGallery();
    if (page == TabGradient && brush_) {
        // The gradient editor is made once and then bound to the present brush's gradient at each
        // later showing, since another brush may have been bound meanwhile.
        if (!gradientEditor_)
            gradientEditor_ = EmbedGradientEditor(brush_->Gradient(), *TabGradient);
        else
            gradientEditor_->BindGradient(brush_->Gradient());
    }
}

void TBrushDialog::BColorClick(TObject*)
{
    // No colour is set here: BColor and BColor2 are linked to the brush's Color property in
    // BindBrush. This handler only brings the style and the other controls in line with it.
    TZebBrush* brush = editable();
    if (!brush) return;
    // A colour chosen on the Solid page shows as a solid fill; the Hatch page keeps its hatch.
    if (brush->Style() == bsClear) {
        brush->SetStyle(bsSolid);
        const TScopedValue guard(filling_, true);
        CBClear->SetChecked(false);
    }
    updateDefaultColor();
    updateHatchPage();
    BColor->Invalidate();
    BColor2->Invalidate();
}

void TBrushDialog::CBDefColorClick(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush || !CBDefColor->Checked()) return;
    brush->SetColor(clDefault);
    BColor->Invalidate();
    updateDefaultColor();
}

void TBrushDialog::CBClearClick(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush) return;
    // Unticking gives a solid fill, whatever style the brush had before it was cleared.
    brush->SetStyle(CBClear->Checked() ? bsClear : bsSolid);
    updateDefaultColor();
    updateHatchPage();
}

void TBrushDialog::TBTranspChange(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush || brush->Color() == clDefault) return;
    // Keeps the brush's colour and takes the slider's position as its alpha. The position is
    // narrowed to a Byte, so the slider has to stay within 0 to 255.
    BColor->SetSymbolColor(TZebCanvas::ColorWithAlpha(brush->Color(), static_cast<Byte>(TBTransp->Position())));
    BColor->Invalidate();
    LTransp->SetCaption(IntToStr(RoundHalfEven(TBTransp->Position() * 100.0 / 255)) + "%");
    updateDefaultColor();
}

void TBrushDialog::BBackColorClick(TObject*)
{
    if (!editable()) return;
    updateHatchPage();
}

void TBrushDialog::CBTranspClick(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush || !CBTransp->Checked()) return;
    brush->SetBackColor(clNone);
    BBackColor->Invalidate();
    updateHatchPage();
}

void TBrushDialog::Button4Click(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush) return;
    // Kept aside because the next line overwrites it; without the copy both colours would end up
    // the same.
    const TColor color = brush->Color();
    brush->SetColor(brush->BackColor());
    brush->SetBackColor(color);
    for (TButtonColor* b : {BColor, BColor2, BBackColor}) b->Invalidate();
    updateDefaultColor();
    updateHatchPage();
}

void TBrushDialog::hatchChosen(TObject*)
{
    TZebBrush* brush = editable();
    const int index = HatchGallery->ItemIndex();
    if (!brush || index < 0) return;
    if (index < HatchStyles) {
        // Cell 0 gives bsHorizontal and cell 5 the sixth style after it. The picture is dropped so
        // that the style is what the brush shows.
        brush->SetStyle(static_cast<TBrushStyle>(index + bsHorizontal));
        brush->SetImage(nullptr);
    } else {
        // Cell 6 loads bitmap 1 and cell 17 bitmap 12.
        brush->Image()->SetGraphic(LoadHatchBitmap(index - HatchStyles + 1).get());
    }
    updateCustomPage();
    updateHatchPage();
}

void TBrushDialog::textureChosen(TObject*)
{
    const int index = TextureGallery->ItemIndex();
    if (!brush_ || index < 0) return;
    brush_->Image()->SetGraphic(TextureGraphic(index));
    updateCustomPage();
    updateHatchPage();
}

void TBrushDialog::textureSelected(TObject*)
{
    // Choosing a texture closes the form only when it runs as a dialog; EmbedBrushEditor hides
    // PanelOk, and the embedded form then stays as it is.
    if (PanelOk->Visible()) SetModalResult(mrOk);
}

void TBrushDialog::Button1Click(TObject*)
{
    TZebBrush* brush = editable();
    if (!brush) return;
    // One button does both jobs: a brush with a picture or bitmap is cleared, and an empty one
    // asks for a file.
    if (brush->HasImage() || brush->Bitmap()) {
        brush->SetImage(nullptr);
        brush->SetBitmap(nullptr);
    } else {
        const String fileName = SelectPictureFile(this);
        if (fileName.empty()) return;
        TPicture loaded;
        // Loads into a local picture, so a file that cannot be read raises its error before the
        // brush is touched.
        LoadPictureFile(loaded, fileName);
        if (!dynamic_cast<TBitmap*>(loaded.Graphic())) {
            // A brush paints bitmaps: anything else is drawn into one of its size.
            TBitmap drawn(loaded.Width(), loaded.Height(), pf24bit);
            drawn.Canvas()->Draw(0, 0, loaded.Graphic());
            brush->Image()->SetGraphic(&drawn);
        } else {
            brush->Image()->SetGraphic(loaded.Graphic());
        }
    }
    updateCustomPage();
}

void TBrushDialog::Button3Click(TObject*)
{
    // There is no backup until the form has been shown with a brush, and then there is nothing to
    // restore.
    if (!brush_ || !backup_) return;
    // The gradient page lets go of the gradient the restore may replace.
    if (gradientEditor_) gradientEditor_->BindGradient(nullptr);
    brush_->Assign(backup_.get());
}

// ---- galleries ----

void TBrushDialog::BuildHatchGallery()
{
    // Built once; later calls return here, so PageControl1Change can call this at every showing of
    // the page.
    if (HatchGallery) return;
    HatchGallery = new TSwatchGrid(this);
    HatchGallery->SetName("HatchGallery");
    HatchGallery->SetParent(TabHatch);
    HatchGallery->SetBounds(4, 38, TabHatch->ClientWidth() - 8, TabHatch->ClientHeight() - 42);
    HatchGallery->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    HatchGallery->SetColumns(6);
    HatchGallery->SetShowHint(true);
    HatchGallery->SetItems(std::vector<String>(std::begin(HatchTitles), std::end(HatchTitles)));
    HatchGallery->SetOnDrawCell([this](TCanvas& canvas, int index, const TRect& cell) {
        TZebBrush sample;
        // The automatic colour, or no brush at all, is drawn as black so that the sample's lines
        // have a definite colour.
        sample.SetColor(brush_ && brush_->Color() != clDefault ? brush_->Color() : clBlack);
        sample.SetBackColor(brush_ ? brush_->BackColor() : clNone);
        if (index < HatchStyles) {
            sample.SetStyle(static_cast<TBrushStyle>(index + bsHorizontal));
        } else {
            sample.Image()->SetGraphic(LoadHatchBitmap(index - HatchStyles + 1).get());
        }
        // An unfilled back colour shows the cell's white.
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(cell);
        PaintBrushFill(canvas, sample, cell);
    });
    HatchGallery->SetOnChange(TNotifyEvent(this, &TBrushDialog::hatchChosen));
}

int TBrushDialog::TextureCount() { return static_cast<int>(std::size(Textures)); }

String TBrushDialog::TextureName(int index) { return Textures[index].title; }

// The first call loads the whole table and later ones reuse it. The form owns the graphics, so a
// returned pointer must not be used after the dialog is gone, and an index outside the table
// raises an exception from at().
TGraphic* TBrushDialog::TextureGraphic(int index)
{
    if (textures_.empty()) {
        for (const TextureEntry& t : Textures) {
            auto bitmap = std::make_unique<TBitmap>();
            LoadNamedBitmapResource(*bitmap, t.resource);
            textures_.push_back(std::move(bitmap));
        }
    }
    return textures_.at(static_cast<size_t>(index)).get();
}

void TBrushDialog::BuildTextureGallery()
{
    if (TextureGallery) return;
    TextureGallery = new TSwatchGrid(this);
    TextureGallery->SetName("TextureGallery");
    TextureGallery->SetParent(TabTexture);
    TextureGallery->SetAlign(alClient);
    TextureGallery->SetColumns(4);
    TextureGallery->SetShowHint(true);
    std::vector<String> titles;
    for (int i = 0; i < TextureCount(); ++i) titles.push_back(TextureName(i));
    TextureGallery->SetItems(std::move(titles));
    TextureGallery->SetOnDrawCell([this](TCanvas& canvas, int index, const TRect& cell) {
        canvas.StretchDraw(cell, TextureGraphic(index));
    });
    TextureGallery->SetOnChange(TNotifyEvent(this, &TBrushDialog::textureChosen));
    TextureGallery->SetOnSelected(TNotifyEvent(this, &TBrushDialog::textureSelected));
}

// ---- routines ----

bool EditBrush(TComponent* owner, TZebBrush* brush)
{
    TOwnedPtr<TBrushDialog> dialog(CreateEditorDialog<TBrushDialog>(owner));
    GrowClientTo(*dialog, BrushDialogWidth, BrushDialogHeight);
    dialog->BindBrush(brush);
    LocalizeControl(*dialog);
    return dialog->ShowModal() == mrOk;
}

TBrushDialog* EmbedBrushEditor(TZebBrush* brush, TWinControl& sheet)
{
    auto* dialog = new TBrushDialog(sheet.Owner());
    dialog->SetAlign(alClient);
    dialog->PanelOk->SetVisible(false);
    // Bound before the form is embedded, so that when FormShow runs it already has a brush to back
    // up.
    dialog->BindBrush(brush);
    EmbedForm(*dialog, sheet);
    LocalizeControl(*dialog);
    return dialog;
}

// No brush is bound here, so textureChosen does nothing, and the choice is read from the gallery
// after the dialog closes. The graphic is handed over while the dialog, which owns it, still
// exists.
bool PickTextureImage(TComponent* owner, TPicture* picture)
{
    TOwnedPtr<TBrushDialog> dialog(CreateEditorDialog<TBrushDialog>(owner));
    GrowClientTo(*dialog, BrushDialogWidth, BrushDialogHeight);
    for (TTabSheet* tab : {dialog->TabSolid, dialog->TabGradient, dialog->TabHatch, dialog->TabCustom})
        tab->SetTabVisible(false);
    dialog->PageControl1->SetActivePage(dialog->TabTexture);
    dialog->PageControl1->SetEnabled(true);
    // Built directly, because PageControl1Change is not called on this path.
    dialog->BuildTextureGallery();
    if (dialog->ShowModal() != mrOk) return false;
    const int index = dialog->TextureGallery->ItemIndex();
    if (index >= 0 && picture) picture->SetGraphic(dialog->TextureGraphic(index));
    return true;
}

String SelectPictureFile(TComponent* owner)
{
    TOwnedPtr<TOpenDialog> dialog(new TOpenDialog(owner));
    dialog->SetFilter(TPicture::GraphicFilter());
    dialog->SetOptions(dialog->Options() + ofFileMustExist);
    return dialog->Execute() ? dialog->FileName() : String();
}

void LoadPictureFile(TPicture& picture, const String& fileName)
{
    // The local picture takes the load, so a failure leaves the caller's picture unchanged. The
    // error is raised again as EInvalidGraphic with the file name added.
    TPicture loaded;
    try {
        loaded.LoadFromFile(fileName);
    } catch (const Exception& e) {
        throw EInvalidGraphic("Cannot read the picture file \"" + fileName + "\": " + e.Message());
    }
    picture.SetGraphic(loaded.Graphic());
}

void ClearOrLoadPicture(TComponent* owner, TPicture* picture)
{
    if (!picture) return;
    if (picture->Graphic() && !picture->Graphic()->Empty()) {
        picture->SetGraphic(nullptr);
        return;
    }
    const String fileName = SelectPictureFile(owner);
    if (!fileName.empty()) LoadPictureFile(*picture, fileName);
}

void RegisterBrushDialog()
{
    // The static initialiser runs once, at the first call; later calls, one for each dialog
    // constructed, do nothing more.
    static const bool registered = (RegisterGradientEditor(), true);
    (void)registered;
}
