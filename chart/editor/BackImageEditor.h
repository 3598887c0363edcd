#pragma once
// The editor of a picture attribute: a panel's background picture (placement mode, bounds, draw
// quality) or a plain chart picture (a font's or shape's picture fill). It loads or clears the
// picture, sets its transparency, offers the brush dialog's textures and embeds the filters
// editor; embedded into another editor's page, every change applies at once.
#include "chart/editor/BackImageEditor.form.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"

class TBackImage;
class TBrushDialog;
class TFiltersEditor;
class TZebPicture;

class TBackImageEditor : public TForm, public TBackImageEditorControls, public TPartEditor {
    TV_CLASS(TBackImageEditor, TForm)
public:
    explicit TBackImageEditor(TComponent* owner);

    // Binds picture (not owned) and fills the controls.
    void BindPicture(TZebPicture* picture);
    void LetGoPart() override;
    TZebPicture* Picture() const { return picture_; }
    TFiltersEditor* FiltersEditor() const { return filtersEditor_; }
    TBrushDialog* TextureSource() const { return textures_; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BBrowseClick(TObject* Sender);
    void CBTranspClick(TObject* Sender);
    void CBQualityChange(TObject* Sender);
    void RGBitmapClick(TObject* Sender);
    void BoundsChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TBackImage* backImage() const;
    // The picture when one is bound and the controls are not being filled.
    TZebPicture* editable() const { return filling_ ? nullptr : picture_; }
    void refreshState();
    void pictureChanged();
    void filtersChanged(TObject*);
    void textureChosen(TObject* sender);

    TZebPicture* picture_ = nullptr;  // not owned
    TFiltersEditor* filtersEditor_ = nullptr;
    TBrushDialog* textures_ = nullptr;
    bool filling_ = false;
};

// An editor for the picture embedded into the sheet; freed with the sheet.
TBackImageEditor* EmbedBackImageEditor(TWinControl& sheet, TZebPicture* picture);
