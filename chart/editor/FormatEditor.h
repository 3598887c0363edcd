#pragma once
// The dialog that builds a format text for numbers, date-times or degree values, and the preset
// number formats of the editors' format boxes.
#include "chart/editor/FormatEditor.form.h"
#include "platform/forms/Forms.h"

class TComboBox;
class TStrings;

class TFormatEditor : public TForm, public TFormatEditorControls {
    TV_CLASS(TFormatEditor, TForm)
public:
    // Builds the dialog from its stored description.
    explicit TFormatEditor(TComponent* owner);

    // The format being edited: set before showing, read back by BuildFormat.
    String FormatText;
    bool IsDate() const { return isDate_; }
    bool IsGeo() const { return isGeo_; }
    // The format the controls describe.
    String BuildFormat() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void RBIntegerClick(TObject* Sender);
    void RBDateClick(TObject* Sender);
    void CBPercentClick(TObject* Sender);
    void CBDateChange(TObject* Sender);
    void CBGeoChange(TObject* Sender);
    void CBCustomChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    void modeChanged();
    void readFormat();
    void focus(TComboBox* combo);

    bool isDate_ = false;
    bool isGeo_ = false;
    bool changing_ = false;  // the dialog sets radio buttons itself
};

// Edits format in the dialog; date-time formats are offered when dateTimes. The new format on OK,
// the given one on Cancel.
String EditValueFormat(TComponent* owner, const String& format, bool dateTimes);
// Appends the preset number formats.
void AddCustomFormats(TStrings& list);
