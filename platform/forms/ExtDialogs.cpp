/*
 * Runs the colour, font and folder choices through one sequence: ask the dialog handler if one is
 * set, else give up when offscreen, else open the Qt dialog. A handler works on a local copy of
 * the current value, which is stored only when it answers IDOK. The Qt results are converted back
 * to the platform's own colour, font and string types.
 */
#include "platform/forms/ExtDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/StdCtrls_p.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

using tvforms::Q;

TV_PUBLISHED(TColorDialog)
{
    // The default given here matches the initial value of color_ in the header; change both
    // together.
    PropColor("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack);
    Prop("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
}

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner), customColors_(new TStringList) {}

TColorDialog::~TColorDialog() { delete customColors_; }

void TColorDialog::SetCustomColors(TStrings* value)
{
    if (value) customColors_->Assign(*value);
}

bool TColorDialog::Execute()
{
    const TDialogHandler& handler = CurrentDialogHandler();
    if (handler) {
        TDialogRequest request;
        request.Kind = dkColorDialog;
        request.Caption = "Color";
        // The colour travels as decimal text of a signed int. An answer that is not a number falls
        // back to the current colour.
        String value = IntToStr(static_cast<int>(color_));
        request.Value = &value;
        if (handler(request) != IDOK) return false;
        color_ = static_cast<TColor>(StrToIntDef(value, static_cast<int>(color_)));
        return true;
    }
    if (tvforms::IsOffscreen()) return false;
    // The slot follows the position of the line, not the letter in its name. A line without "=" is
    // skipped and leaves its slot as it was.
    for (int i = 0; i < customColors_->Count() && i < QColorDialog::customCount(); ++i) {
        const String line = customColors_->Get(i);
        const size_t eq = line.find('=');
        if (eq == String::npos) continue;
        // The "$" makes the text parse as hexadecimal: "ColorA=0000FF" becomes "$0000FF", which is
        // 255. The fallback -1 marks text that does not parse.
        const int value = StrToIntDef("$" + line.substr(eq + 1), -1);
        if (value >= 0) QColorDialog::setCustomColor(i, ToQColor(static_cast<TColor>(value)));
    }
    const QColor chosen = tvforms::RunModal([&] { return QColorDialog::getColor(ToQColor(color_), nullptr, "Color"); });
    // Done before the check for a cancelled dialog, so edits to the custom colours are kept even
    // when no colour is chosen.
    customColors_->Clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        customColors_->Add(Format("Color%s=%.6X", {String(1, static_cast<char>('A' + i)),
                                                   static_cast<int>(FromQColor(QColorDialog::customColor(i)))}));
    if (!chosen.isValid()) return false;
    color_ = FromQColor(chosen);
    return true;
}

bool SelectDirectory(const String& caption, const String& root, String& directory)
{
    const TDialogHandler& handler = CurrentDialogHandler();
    if (handler) {
        TDialogRequest request;
        request.Kind = dkFolderBrowser;
        request.Caption = caption;
        request.Text = root;
        String value = directory;
        request.Value = &value;
        if (handler(request) != IDOK) return false;
        directory = value;
        return true;
    }
    if (tvforms::IsOffscreen()) return false;
    const QString chosen = tvforms::RunModal([&] {
        // The dialog starts in directory, or in root when directory is empty; root does not
        // confine the choice.
        return QFileDialog::getExistingDirectory(nullptr, Q(caption), Q(directory.empty() ? root : directory));
    });
    if (chosen.isEmpty()) return false;
    directory = chosen.toStdString();
    return true;
}

// ---- font dialog ----

TV_PUBLISHED(TFontDialog) { Prop("Font", &TFontDialog::Font, &TFontDialog::SetFont); }

TFontDialog::TFontDialog(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {}

// Defined here because the header only declares TFont, and unique_ptr needs the complete type to
// delete it.
TFontDialog::~TFontDialog() = default;

void TFontDialog::SetFont(TFont* value)
{
    if (value) font_->Assign(value);
}

bool TFontDialog::Execute()
{
    const TDialogHandler& handler = CurrentDialogHandler();
    if (handler) {
        TDialogRequest request;
        request.Kind = dkFontDialog;
        request.Caption = "Font";
        // The handler edits this copy, so a cancelled request leaves font_ untouched.
        TFont edited;
        edited.Assign(font_.get());
        request.Font = &edited;
        if (handler(request) != IDOK) return false;
        font_->Assign(&edited);
        return true;
    }
    if (tvforms::IsOffscreen()) return false;
    bool ok = false;
    const QFont chosen =
        tvforms::RunModal([&] { return QFontDialog::getFont(&ok, ToQFont(*font_), nullptr, "Font"); });
    if (!ok) return false;
    font_->SetName(chosen.family().toStdString());
    // Qt reports -1 for a font sized in pixels; the old size is kept then.
    if (chosen.pointSize() > 0) font_->SetSize(chosen.pointSize());
    // Built up from an empty set, so styles the user switched off disappear. QFont carries no
    // colour, so the colour of font_ stays as it was.
    TFontStyles style;
    if (chosen.bold()) style += fsBold;
    if (chosen.italic()) style += fsItalic;
    if (chosen.underline()) style += fsUnderline;
    if (chosen.strikeOut()) style += fsStrikeOut;
    font_->SetStyle(style);
    return true;
}

void RegisterExtDialogs() { RegisterClasses({&TColorDialog::StaticClass(), &TFontDialog::StaticClass()}); }
