/*
 * Binds one picture at a time to a tabbed form and writes each user edit straight back into it.
 * BindPicture loads the controls, and the handlers then push single changes, going through
 * editable() where filling the controls could set them off. The flag filling_ makes that accessor
 * return null, so showing a value is not mistaken for an edit. After a change, refreshState
 * derives captions, preview and enabled states from the picture again. The filters editor and
 * texture gallery are built when their tabs are first opened.
 */
#include "chart/editor/BackImageEditor.h"

#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/PanelZoom.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FiltersEditor.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TBackImageEditor)
{
    Method("FormShow", &TBackImageEditor::FormShow);
    Method("PageControl1Change", &TBackImageEditor::PageControl1Change);
    Method("BBrowseClick", &TBackImageEditor::BBrowseClick);
    Method("CBTranspClick", &TBackImageEditor::CBTranspClick);
    Method("CBQualityChange", &TBackImageEditor::CBQualityChange);
    Method("RGBitmapClick", &TBackImageEditor::RGBitmapClick);
    Method("BoundsChange", &TBackImageEditor::BoundsChange);
}

TBackImageEditor::TBackImageEditor(TComponent* owner) : TForm(owner)
{
    // Comes before the form is initialised, so that the button classes are registered by the time
    // its controls are created.
    RegisterEditorButtons();
    InitEditorForm(*this, "TBackImageEditor");
}

void TBackImageEditor::Loaded()
{
    TForm::Loaded();
    TBackImageEditorControls::FindControls(*this);
}

// Null for a plain picture as well as for none; callers use this to tell whether mode, bounds and
// quality apply.
TBackImage* TBackImageEditor::backImage() const { return dynamic_cast<TBackImage*>(picture_); }

void TBackImageEditor::FormShow(TObject*)
{
    // Binding the same picture again picks up changes made to it while the form was hidden.
    if (picture_) BindPicture(picture_);
    LocalizeControl(*this);
}

void TBackImageEditor::LetGoPart()
{
    picture_ = nullptr;
    // The preview lets go of its graphic too, so nothing of the old picture stays on display.
    Image1->Picture()->SetGraphic(nullptr);
}

void TBackImageEditor::BindPicture(TZebPicture* picture)
{
    picture_ = picture;
    if (!picture) return;
    {
        // The guard covers just the assignments; refreshState sets its own around the transparency
        // box.
        const TScopedValue guard(filling_, true);
        if (TBackImage* back = backImage()) {
            RGBitmap->SetItemIndex(back->Mode());
            UDLeft->SetPosition(back->Left());
            UDTop->SetPosition(back->Top());
            UDRight->SetPosition(back->Right());
            UDBottom->SetPosition(back->Bottom());
            CBQuality->SetItemIndex(back->DrawQuality());
        }
    }
    refreshState();
    if (filtersEditor_) {
        filtersEditor_->SetFilters(picture->Filters());
        filtersEditor_->SetGraphic(picture->Graphic());
    }
}

void TBackImageEditor::refreshState()
{
    if (!picture_) return;
    // From here a null graphic stands for "no image", and both cases are handled by the same
    // tests.
    TGraphic* graphic = picture_->HasGraphic() ? picture_->Graphic() : nullptr;
    RGBitmap->SetEnabled(graphic != nullptr);
    if (CBTransp->Visible()) {
        const TScopedValue guard(filling_, true);
        CBTransp->SetEnabled(graphic != nullptr);
        CBTransp->SetChecked(graphic && graphic->Transparent());
    }
    if (TBackImage* back = backImage()) {
        // The position boxes count only in custom mode, so RGBitmapClick calls refreshState after
        // each mode change.
        GBPosition->SetEnabled(back->Mode() == pbmCustom);
    } else {
        TabBounds->SetTabVisible(false);
        LQuality->SetVisible(false);
        CBQuality->SetVisible(false);
    }
    for (TLabel* label : {LabelSize, LabelExt, LabelFileSize}) label->SetVisible(graphic != nullptr);
    if (graphic) {
        LabelSize->SetCaption(IntToStr(graphic->Width()) + " x " + IntToStr(graphic->Height()));
        LabelExt->SetCaption(TPicture::GraphicExtension(&graphic->ClassType()));
        // The size is measured by saving the graphic to memory, so it is the size of the saved
        // form, not of a file on disk. The unfiltered graphic is measured, while the preview shows
        // the filtered one.
        TMemoryStream stream;
        graphic->SaveToStream(stream);
        LabelFileSize->SetCaption(FormatByteSize(static_cast<std::uint32_t>(stream.Size())));
        Image1->Picture()->SetGraphic(picture_->GetFilteredGraphic());
        BBrowse->SetCaption("Clea&r");
    } else {
        Image1->Picture()->SetGraphic(nullptr);
        BBrowse->SetCaption("B&rowse...");
    }
}

void TBackImageEditor::pictureChanged()
{
    // The filters editor holds its own reference to the graphic and must get the new one, or null
    // after a clear.
    if (filtersEditor_) filtersEditor_->SetGraphic(picture_->Graphic());
    refreshState();
}

void TBackImageEditor::BBrowseClick(TObject*)
{
    TZebPicture* picture = editable();
    if (!picture) return;
    // One button does both jobs: it clears when there is a graphic and loads otherwise, matching
    // the caption set by refreshState.
    if (picture->HasGraphic())
        picture->SetGraphic(nullptr);
    else
        ClearOrLoadPicture(this, picture);
    pictureChanged();
}

void TBackImageEditor::CBTranspClick(TObject*)
{
    TZebPicture* picture = editable();
    if (!picture || !picture->HasGraphic() || !CBTransp->Enabled()) return;
    picture->Graphic()->SetTransparent(CBTransp->Checked());
    // The flag is set on the graphic itself, so the picture is told separately that it changed.
    picture->SignalChange();
}

void TBackImageEditor::RGBitmapClick(TObject*)
{
    TBackImage* back = editable() ? backImage() : nullptr;
    if (!back || RGBitmap->ItemIndex() < 0) return;
    // The item index is cast directly to the mode, so the radio items must keep the order of the
    // enum.
    back->SetMode(static_cast<TZebBackImageMode>(RGBitmap->ItemIndex()));
    refreshState();
}

void TBackImageEditor::BoundsChange(TObject*)
{
    TBackImage* back = editable() ? backImage() : nullptr;
    // Changes that arrive before the form is showing are ignored. Otherwise all four bounds are
    // sent together, whichever box changed.
    if (!back || !Showing()) return;
    back->SetCustomBounds({UDLeft->Position(), UDTop->Position(), UDRight->Position(), UDBottom->Position()});
}

void TBackImageEditor::CBQualityChange(TObject*)
{
    TBackImage* back = editable() ? backImage() : nullptr;
    if (back && Showing() && CBQuality->ItemIndex() >= 0)
        back->SetDrawQuality(static_cast<TCanvasStretchQuality>(CBQuality->ItemIndex()));
}

void TBackImageEditor::filtersChanged(TObject*)
{
    if (!picture_) return;
    // Skips pictureChanged, which would hand the graphic back to the filters editor that raised
    // this event.
    picture_->SignalChange();
    refreshState();
}

void TBackImageEditor::textureChosen(TObject* sender)
{
    // The unchecked cast relies on this handler being attached only to the texture gallery.
    auto* grid = static_cast<TSwatchGrid*>(sender);
    if (!picture_ || grid->ItemIndex() < 0) return;
    picture_->SetGraphic(textures_->TextureGraphic(grid->ItemIndex()));
    pictureChanged();
}

void TBackImageEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    // Needs a bound picture; without one, creation waits for a later visit to the tab.
    if (page == TabFilters && !filtersEditor_ && picture_) {
        filtersEditor_ = EmbedFiltersEditor(picture_, *TabFilters);
        filtersEditor_->SetOnChange(TNotifyEvent(this, &TBackImageEditor::filtersChanged));
    }
    if (page == TabGallery && !textures_) {
        // The dialog serves only as a source of textures: this form owns it, and its gallery is
        // moved onto the tab.
        textures_ = new TBrushDialog(this);
        textures_->BuildTextureGallery();
        textures_->TextureGallery->SetParent(TabGallery);
        textures_->TextureGallery->SetOnChange(TNotifyEvent(this, &TBackImageEditor::textureChosen));
        textures_->TextureGallery->SetOnSelected({});
    }
}

TBackImageEditor* EmbedBackImageEditor(TWinControl& sheet, TZebPicture* picture)
{
    auto* editor = new TBackImageEditor(sheet.Owner());
    editor->SetAlign(alClient);
    EmbedForm(*editor, sheet);
    // Bound last, once the form sits in the sheet; a FormShow before this finds no picture and
    // only localizes.
    editor->BindPicture(picture);
    return editor;
}
